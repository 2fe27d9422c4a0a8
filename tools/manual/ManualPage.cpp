#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

#include <memory>

#include <poppler-qt6.h>

// Turns the first page of a PDF the program wrote into a picture for the manual, at screen
// resolution. Used by the build only.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        err << "Usage: orvane-manual-page DOCUMENT.pdf PICTURE.png\n";
        return 2;
    }
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(arguments.at(1));
    if (!document || document->isLocked() || document->numPages() < 1) {
        err << "Cannot read " << arguments.at(1) << '\n';
        return 1;
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    const QImage picture = page ? page->renderToImage(96.0, 96.0) : QImage();
    if (picture.isNull() || !picture.save(arguments.at(2), "PNG")) {
        err << "Cannot write " << arguments.at(2) << '\n';
        return 1;
    }
    return 0;
}
