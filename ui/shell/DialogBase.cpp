/*
 * Shared helpers for the program's dialogs, and the dialog base class that uses them. Captions are
 * looked up through FrameManager by the form's and the component's object names, falling back to
 * the English default when there is no manager or no form. ApplyCaption then writes the text into
 * whatever the component shows. The other helpers set fonts, text limits, read-only looks and grid
 * defaults, and keep column widths in Config under one section per view, keyed by each column's
 * ColumnNameRole header. TDialogBaseForm names itself, uses the system font, and fixes its size
 * and centres itself when shown.
 */
#include "shell/DialogBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

#include "common/Config.h"
#include "data/FrameManager.h"

QString FormCaption(const QObject* form, const QString& componentName, const QString& defaultText) {
    // Without a FrameManager or a form there is nothing to look the caption up in, so the English
    // default is returned.
    if (!FrameManager || !form) {
        return defaultText;
    }
    return FrameManager->GetCaption(form->objectName(), componentName, defaultText);
}

void ApplyCaption(const QObject* form, QObject* component, const QString& defaultText) {
    if (!component) {
        return;
    }
    const QString text = FormCaption(form, component->objectName(), defaultText);
    // Order matters: a QAction is not a widget, and buttons, labels and group boxes are widgets,
    // so each is tried before the generic widget case.
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
        group->setTitle(text);
    } else if (auto* widget = qobject_cast<QWidget*>(component)) {
        // A tab page carries its title in its tab widget.
        QWidget* parent = widget->parentWidget();
        // A tab page's parent is the tab widget's internal stack, so the tab widget is its
        // grandparent; indexOf confirms the widget really is a tab page.
        auto* tabs = parent ? qobject_cast<QTabWidget*>(parent->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(widget) >= 0) {
            tabs->setTabText(tabs->indexOf(widget), text);
        } else {
            widget->setWindowTitle(text);
        }
    }
}

void ApplyCaption(QObject* form, const QString& componentName, const QString& defaultText) {
    if (form) {
        // findChild searches all descendants; a name that is not found gives null, which the
        // overload above ignores.
        ApplyCaption(form, form->findChild<QObject*>(componentName), defaultText);
    }
}

// Replaces every "%s": "Open %s?" with "a.db" gives "Open a.db?"; a pattern without "%s" comes
// back unchanged.
QString FillPlaceholder(QString pattern, const QString& value) {
    return pattern.replace(QStringLiteral("%s"), value);
}

// Same for "%d": "%d rooms" with 12 gives "12 rooms".
QString FillPlaceholder(QString pattern, int value) {
    return pattern.replace(QStringLiteral("%d"), QString::number(value));
}

QFont StandardFont() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

void ApplyStandardFont(QWidget* widget) {
    if (widget) {
        widget->setFont(StandardFont());
    }
}

void LimitTextLength(QWidget* container) {
    if (!container) {
        return;
    }
    // Only direct children are limited, so line edits inside a nested group box or page need a
    // call on that container.
    for (QLineEdit* edit : container->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        edit->setMaxLength(255);
    }
}

void BoldRequiredLabels(QWidget* container) {
    if (!container) {
        return;
    }
    for (QLabel* label : container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A label containing an asterisk, such as "Name *", is shown in bold; other labels keep
        // their font.
        if (label->text().contains(u'*')) {
            QFont font = StandardFont();
            font.setBold(true);
            label->setFont(font);
        }
    }
}

void SetEditReadOnly(QWidget* editor, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setReadOnly(readOnly);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        plain->setReadOnly(readOnly);
    } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        rich->setReadOnly(readOnly);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        spin->setReadOnly(readOnly);
    } else {
        // Other widgets are left as they are, palette included.
        return;
    }
    // The background takes the application's button colour when read-only and its base colour
    // otherwise, so the same call also undoes the look.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(readOnly ? QPalette::Button : QPalette::Base));
    editor->setPalette(palette);
}

void ClampSpinEdit(QWidget* control) {
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // The typed text may lie outside the range the box would accept.
        bool ok = false;
        // The prefix and suffix are cut off before parsing: with suffix " %", maximum 100 and the
        // text "150 %", 150 is parsed and set as 100.
        const int typed =
            spin->text().remove(spin->prefix()).remove(spin->suffix()).trimmed().toInt(&ok);
        // Text that is not a number leaves the value untouched.
        if (ok) {
            spin->setValue(std::clamp(typed, spin->minimum(), spin->maximum()));
        }
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(control)) {
        // A double box is clamped from its current value, not from its typed text.
        real->setValue(std::clamp(real->value(), real->minimum(), real->maximum()));
    }
}

QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* button = Named<QPushButton>(parent, name);
    // Not auto-default, so Enter in a dialog goes to its default button rather than to whichever
    // push button has the focus.
    button->setAutoDefault(false);
    return button;
}

QTableView* NewRecordGrid(QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("GridTable"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    // One line per record: long texts are elided rather than wrapped into taller rows.
    grid->setWordWrap(false);
    // Rows are one text line plus 8 pixels high: a font line of 16 gives rows of 24.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// Puts the labels in column 0 and the editors in column 1, starting at row 0. A null editor leaves
// the second cell empty and the label without a buddy. Returns the next free row, which is the
// number of rows added.
int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
    int row = 0;
    for (const auto& [label, editor] : rows) {
        grid->addWidget(label, row, 0);
        if (editor) {
            grid->addWidget(editor, row, 1);
            label->setBuddy(editor);
        }
        ++row;
    }
    return row;
}

namespace {

// Only tables and trees have a column header; any other view gives null, so loading and saving
// widths do nothing.
QHeaderView* ColumnHeader(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) {
        return table->horizontalHeader();
    }
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        return tree->header();
    }
    return nullptr;
}

}  // namespace

void LoadColumnWidths(const QString& section, QAbstractItemView* view) {
    QHeaderView* header = ColumnHeader(view);
    if (!header || !view->model()) {
        return;
    }
    // Columns without a ColumnNameRole name are skipped, so their widths are neither read nor
    // stored.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString name =
            view->model()->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
        if (name.isEmpty()) {
            continue;
        }
        // A column never sized by the user starts wide enough for its caption and a short text.
        constexpr int FirstWidth = 100;
        // -1 marks a width never stored, and zero or negative stored values fall back too: a
        // caption hint of 80 gives 100, a hint of 140 gives 140.
        const int stored = Config::ReadConfigInt(section, name, -1);
        header->resizeSection(
            column, stored > 0 ? stored : std::max(FirstWidth, header->sectionSizeHint(column)));
    }
}

void SaveColumnWidths(const QString& section, QAbstractItemView* view) {
    QHeaderView* header = ColumnHeader(view);
    if (!header || !view->model()) {
        return;
    }
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString name =
            view->model()->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
        if (!name.isEmpty()) {
            // Each named column's current pixel width is written under its name in the section
            // that LoadColumnWidths reads.
            Config::WriteConfigInt(section, name, header->sectionSize(column));
        }
    }
}

TDialogBaseForm::TDialogBaseForm(QWidget* parent, const QString& name) : QDialog(parent) {
    setObjectName(name);
    ApplyStandardFont(this);
    // Removes the title-bar help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QString TDialogBaseForm::FormCaption(const QString& componentName,
                                     const QString& defaultText) const {
    return ::FormCaption(this, componentName, defaultText);
}

void TDialogBaseForm::Caption(QObject* component, const QString& defaultText) const {
    ApplyCaption(this, component, defaultText);
}

TDialogBaseForm::TButtonRow TDialogBaseForm::AddButtonRow(const QString& okName) {
    // OK is the default button, so Enter presses it; the caller connects it. The object name lets
    // captions be looked up for it.
    auto* ok = new QPushButton(this);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok, cancel};
}

// Each show sets a fixed size: the layout's hint grown to the minimum size, so a hint of 300x200
// with a minimum of 360x180 gives 360x200.
void TDialogBaseForm::showEvent(QShowEvent* event) {
    // Fixed size, centred on the window that opened it.
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        // The dialog's centre is moved onto the owner window's centre; without a parent the dialog
        // is not moved.
        move(owner->geometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}
