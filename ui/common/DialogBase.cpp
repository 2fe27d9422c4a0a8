/*
 * Provides shared dialog and widget helpers, plus TDialogBaseForm, the base of the program's
 * dialogs. The helpers apply captions by object name, set fonts and read-only looks, clamp spin
 * boxes, build record grids and keep their column widths in the config, and fit drop-downs to
 * their text. On its first show, TDialogBaseForm fits every drop-down, watches their lists for
 * closing and records what each field holds. Its reject then uses that record and the list watch
 * to decide whether Esc closes a list, is ignored, asks to discard changes or closes the dialog.
 * Every show fixes the dialog's size and centres it on its opener, within the screen.
 */
#include "common/DialogBase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>

#include "common/CaptionText.h"
#include "common/Config.h"
#include "common/MessageDialogs.h"

// A null form returns the default text unchanged. Otherwise the form's object name and the
// component's name are passed to CaptionText together with the default.
QString FormCaption(const QObject* form, const QString& componentName, const QString& defaultText) {
    return form ? CaptionText(form->objectName(), componentName, defaultText) : defaultText;
}

void ApplyCaption(const QObject* form, QObject* component, const QString& defaultText) {
    if (!component) {
        return;
    }
    const QString text = FormCaption(form, component->objectName(), defaultText);
    // QAction is not a widget, so it is tried first. Buttons, labels and group boxes are tried
    // before the general widget branch, so only other widgets reach the tab-title and window-title
    // handling.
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
        // A page added to a QTabWidget sits inside the tab widget's internal stacked widget, so
        // the tab widget is its grandparent; indexOf then confirms the widget really is one of its
        // pages.
        auto* tabs = parent ? qobject_cast<QTabWidget*>(parent->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(widget) >= 0) {
            tabs->setTabText(tabs->indexOf(widget), text);
        } else {
            widget->setWindowTitle(text);
        }
    }
}

// findChild searches all descendants. When no child has that name it passes null, and nothing
// changes.
void ApplyCaption(QObject* form, const QString& componentName, const QString& defaultText) {
    if (form) {
        ApplyCaption(form, form->findChild<QObject*>(componentName), defaultText);
    }
}

// Every "%s" is replaced, not only the first one. For example, "Room %s" with "12" gives "Room
// 12".
QString FillPlaceholder(QString pattern, const QString& value) {
    return pattern.replace(QStringLiteral("%s"), value);
}

// For example, "Nights: %d" with 5 gives "Nights: 5"; a pattern without "%d" comes back unchanged.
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

// Only direct children are limited to 255 characters; line edits inside nested containers need
// their own call.
void LimitTextLength(QWidget* container) {
    if (!container) {
        return;
    }
    for (QLineEdit* edit : container->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        edit->setMaxLength(255);
    }
}

// Any '*' in the text counts as required. The bold font is built from the standard font, so it
// replaces whatever font the label had before.
void BoldRequiredLabels(QWidget* container) {
    if (!container) {
        return;
    }
    for (QLabel* label : container->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().contains(u'*')) {
            QFont font = StandardFont();
            font.setBold(true);
            label->setFont(font);
        }
    }
}

// Widget types not listed return before the palette is touched. Read-only editors take the
// application's Button colour as their background; making one editable again restores the
// application's Base colour, not any colour the editor had before.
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
        return;
    }
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(readOnly ? QPalette::Button : QPalette::Base));
    editor->setPalette(palette);
}

// For a QSpinBox, the displayed text without its prefix and suffix is parsed. For example, in a
// range of 1 to 10, a typed "25" becomes 10, while text that is not a number leaves the value as
// it was. For a QDoubleSpinBox, only its current value is clamped.
void ClampSpinEdit(QWidget* control) {
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // The typed text may lie outside the range the box would accept.
        bool ok = false;
        const int typed =
            spin->text().remove(spin->prefix()).remove(spin->suffix()).trimmed().toInt(&ok);
        if (ok) {
            spin->setValue(std::clamp(typed, spin->minimum(), spin->maximum()));
        }
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(control)) {
        real->setValue(std::clamp(real->value(), real->minimum(), real->maximum()));
    }
}

// With autoDefault off, a focused button does not take over Enter, so Enter still reaches the
// dialog's default button.
QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* button = Named<QPushButton>(parent, name);
    button->setAutoDefault(false);
    return button;
}

namespace {

// A record grid whose columns are at least as wide as their captions, whenever the captions
// change (a language switch).
class TRecordGrid : public QTableView {
public:
    using QTableView::QTableView;

    // The connection to the previous model is dropped first, so that model's header changes no
    // longer resize this grid. A null model leaves no connection.
    void setModel(QAbstractItemModel* model) override {
        disconnect(m_captionsChanged);
        QTableView::setModel(model);
        if (model) {
            m_captionsChanged = connect(model, &QAbstractItemModel::headerDataChanged, this,
                                        [this] { WidenColumnsToCaptions(horizontalHeader()); });
        }
    }

private:
    QMetaObject::Connection m_captionsChanged;
};

}  // namespace

// Columns are only widened, never narrowed, so a width the user chose that already fits its
// caption is kept. Hidden columns are skipped.
void WidenColumnsToCaptions(QHeaderView* header) {
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column) &&
            header->sectionSize(column) < header->sectionSizeHint(column)) {
            header->resizeSection(column, header->sectionSizeHint(column));
        }
    }
}

// The result is a read-only grid in which only one whole row can be selected at a time.
QTableView* NewRecordGrid(QWidget* parent) {
    auto* grid = new TRecordGrid(parent);
    grid->setObjectName(QStringLiteral("GridTable"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    // One line per record: long texts are elided rather than wrapped into taller rows.
    grid->setWordWrap(false);
    // Each row is the font's line height plus 8 pixels; for example, a 16-pixel line gives
    // 24-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

// The label goes in column 0 and the editor in column 1. A null editor leaves the label alone in
// its row, with no buddy. Rows always start at 0, and the count is returned; for example, three
// pairs fill rows 0 to 2 and return 3.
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

// Only tables and trees have a column header here; for any other view both width functions do
// nothing.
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

// Widths are keyed by each column's ColumnNameRole name rather than its visible caption, so they
// survive a language switch; unnamed columns are skipped. For example, a stored 60 whose caption
// needs 80 becomes 80, and a column with nothing stored gets the larger of 100 and its caption
// width.
void LoadColumnWidths(const QString& section, QAbstractItemView* view) {
    QHeaderView* header = ColumnHeader(view);
    if (!header || !view->model()) {
        return;
    }
    const QHash<QString, int> widths = Config::ReadConfigInts(section);
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString name =
            view->model()->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
        if (name.isEmpty()) {
            continue;
        }
        // A column never sized by the user starts wide enough for its caption and a short text;
        // one sized in another language still shows its whole caption.
        constexpr int FirstWidth = 100;
        // A missing entry reads as -1, and any value of 0 or less is treated as never sized.
        const int stored = widths.value(name, -1);
        header->resizeSection(
            column, std::max(stored > 0 ? stored : FirstWidth, header->sectionSizeHint(column)));
    }
}

// The widths of all named columns are written for the section in one go; unnamed columns are not
// saved.
void SaveColumnWidths(const QString& section, QAbstractItemView* view) {
    QHeaderView* header = ColumnHeader(view);
    if (!header || !view->model()) {
        return;
    }
    QHash<QString, int> widths;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString name =
            view->model()->headerData(column, Qt::Horizontal, ColumnNameRole).toString();
        if (!name.isEmpty()) {
            widths.insert(name, header->sectionSize(column));
        }
    }
    Config::WriteConfigInts(section, widths);
}

namespace {

// A drop-down no wider than this many average characters, unless its dialog asks for more.
constexpr int DropDownChars = 40;

const QString DiscardQuestion = QStringLiteral("Discard your changes and close this window?");

// Draws the chosen entry of a drop-down elided to the room the drop-down has.
class TElidingComboStyle : public QProxyStyle {
public:
    // Only the label of a drop-down that cannot be edited is elided; every other element, and
    // editable drop-downs, are drawn as usual. An icon takes its width plus 4 pixels from the room
    // left for the text.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element != CE_ComboBoxLabel || !combo || combo->editable) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionComboBox elided(*combo);
        int room = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget).width();
        if (!combo->currentIcon.isNull()) {
            room -= combo->iconSize.width() + 4;
        }
        elided.currentText =
            combo->fontMetrics.elidedText(combo->currentText, Qt::ElideRight, room);
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

// All drop-downs share one style. Its parent is the application, so the style is deleted with it,
// and the QPointer lets a new one be made if the old one was destroyed.
QStyle* ElidingComboStyle() {
    static QPointer<TElidingComboStyle> style;
    if (!style) {
        style = new TElidingComboStyle;
        style->setParent(qApp);
    }
    return style;
}

// Widens the open list of a drop-down to its longest entry whenever the entries change (once per
// batch of changes, since lists are filled one entry at a time).
class TDropDownWidth : public QObject {
public:
    // FitDropDown looks for a child with this name, so a drop-down never gets a second watcher.
    static constexpr const char* Name = "DropDownWidth";

    // Parented to the drop-down, so it is deleted with it. The final Update sizes the list for the
    // entries already there.
    explicit TDropDownWidth(QComboBox* comboBox) : QObject(comboBox), m_comboBox(comboBox) {
        setObjectName(QString::fromLatin1(Name));
        QAbstractItemModel* model = comboBox->model();
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            connect(model, signal, this, &TDropDownWidth::Schedule);
        }
        connect(model, &QAbstractItemModel::modelReset, this, &TDropDownWidth::Schedule);
        connect(model, &QAbstractItemModel::dataChanged, this, &TDropDownWidth::Schedule);
        Update();
    }

private:
    // m_pending merges a burst of changes: adding twelve entries one by one queues a single
    // Update, which runs when control returns to the event loop.
    void Schedule() {
        if (!m_pending) {
            m_pending = true;
            QMetaObject::invokeMethod(
                this, [this] { Update(); }, Qt::QueuedConnection);
        }
    }

    // Only the open list's minimum width is set; the drop-down itself keeps its size. The width is
    // the widest entry plus four average characters, both frame edges and a scroll bar, and is
    // capped at the screen's available width.
    void Update() {
        m_pending = false;
        QAbstractItemView* view = m_comboBox->view();
        const QFontMetrics metrics(view->font());
        int widest = 0;
        for (int row = 0; row < m_comboBox->count(); ++row) {
            widest = std::max(widest, metrics.horizontalAdvance(m_comboBox->itemText(row)));
        }
        // Room for the item margins, the frame and a scroll bar; the combo box keeps the list on
        // the screen.
        const int extra = 4 * metrics.averageCharWidth() + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        int width = widest + extra;
        if (const QScreen* screen = m_comboBox->screen()) {
            width = std::min(width, screen->availableGeometry().width());
        }
        view->setMinimumWidth(width);
    }

    QComboBox* m_comboBox;
    bool m_pending = false;
};

// The marks the user can set in a list or tree (the rights of a role), depth first.
void AddCheckMarks(const QAbstractItemModel& model, const QModelIndex& parent,
                   QStringList& values) {
    // Only column 0 is read, recursing into each row's children. Each checkable item adds its
    // check state as text; items that cannot be checked add nothing but are still searched for
    // checkable children.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.flags(index).testFlag(Qt::ItemIsUserCheckable)) {
            values << index.data(Qt::CheckStateRole).toString();
        }
        AddCheckMarks(model, index, values);
    }
}

}  // namespace

// Notes that a drop-down list of the dialog closed, until control returns to the event loop: the
// Esc that closed a list can still reach the dialog's own Esc shortcut in the same turn.
class TListCloseWatch : public QObject {
public:
    explicit TListCloseWatch(QObject* parent) : QObject(parent) {}

    bool JustClosed() const { return m_justClosed; }

protected:
    // The first Hide of a watched list sets the flag, and a queued call clears it on the next
    // event-loop turn, so an Esc handled in the same turn still sees it. The event is always
    // passed on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !m_justClosed) {
            m_justClosed = true;
            QMetaObject::invokeMethod(
                this, [this] { m_justClosed = false; }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_justClosed = false;
};

namespace {

// What the user can change in a dialog, one text per field, in a fixed order: a dialog's fields
// changed when this differs from what it was when the dialog was first shown.
QStringList FieldValues(const QWidget* dialog) {
    // findChildren returns the widgets in object-tree order, so two calls on the same dialog line
    // up field by field.
    QStringList values;
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
        const QWidget* owner = widget->parentWidget();
        // The line edit that a spin box or drop-down owns is skipped, so it is not counted twice.
        if (auto* line = qobject_cast<const QLineEdit*>(widget)) {
            // The editor inside a spin box or an editable drop-down is read through its owner.
            if (!qobject_cast<const QAbstractSpinBox*>(owner) &&
                !qobject_cast<const QComboBox*>(owner)) {
                values << line->text();
            }
        } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
            values << plain->toPlainText();
        } else if (auto* rich = qobject_cast<const QTextEdit*>(widget)) {
            values << rich->toPlainText();
        } else if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
            values << combo->currentText();
        } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
            values << spin->text();
        } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // Only checkable buttons count, as "1" or "0"; plain push buttons add nothing.
            if (button->isCheckable()) {
                values << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            }
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            // A view contributes only the check marks of its items, not its selection or its
            // texts.
            if (view->model()) {
                AddCheckMarks(*view->model(), QModelIndex(), values);
            }
        }
    }
    return values;
}

}  // namespace

// A drop-down that already has a watcher is left alone. If its natural width exceeds 40 average
// characters and it has not already asked for the minimum-contents policy, it is switched to that
// policy with at least 40 characters. For example, with 7-pixel characters the limit is 280, so a
// drop-down wanting 400 pixels is capped. Its open list is widened separately by TDropDownWidth.
void FitDropDown(QComboBox* comboBox) {
    if (!comboBox || comboBox->findChild<QObject*>(QString::fromLatin1(TDropDownWidth::Name),
                                                   Qt::FindDirectChildrenOnly)) {
        return;
    }
    comboBox->setStyle(ElidingComboStyle());
    const int limit = DropDownChars * comboBox->fontMetrics().averageCharWidth();
    const auto policy = comboBox->sizeAdjustPolicy();
    if (policy != QComboBox::AdjustToMinimumContentsLengthWithIcon &&
        comboBox->sizeHint().width() > limit) {
        comboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        comboBox->setMinimumContentsLength(
            std::max(comboBox->minimumContentsLength(), DropDownChars));
    }
    new TDropDownWidth(comboBox);
}

// The name given here is the key every caption of the dialog is looked up under.
TDialogBaseForm::TDialogBaseForm(QWidget* parent, const QString& name) : QDialog(parent) {
    setObjectName(name);
    ApplyStandardFont(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QString TDialogBaseForm::FormCaption(const QString& componentName,
                                     const QString& defaultText) const {
    return ::FormCaption(this, componentName, defaultText);
}

void TDialogBaseForm::Caption(QObject* component, const QString& defaultText) const {
    ApplyCaption(this, component, defaultText);
}

// OK is the default button, so Enter presses it, but each dialog connects it itself. Cancel goes
// through reject, so it passes the same checks as Esc. The layout is returned with no parent, and
// the caller must place it.
TDialogBaseForm::TButtonRow TDialogBaseForm::AddButtonRow(const QString& okName) {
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

// False before the first show, because no record of the fields exists yet.
bool TDialogBaseForm::FieldsChanged() const {
    return m_shown && FieldValues(this) != m_shownFields;
}

// Taking a new record, for example after a save, makes later changes count from here. Before the
// first show it does nothing, because showEvent takes the first record itself.
void TDialogBaseForm::TakeFieldsAsShown() {
    if (m_shown) {
        m_shownFields = FieldValues(this);
    }
}

void TDialogBaseForm::reject() {
    // Esc reaches the dialog even while a drop-down list is open, or right after the same key
    // closed the list: it closes the list only.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // Only a popup that belongs to this dialog is closed in place of the dialog; a popup owned
        // by another window does not stop this dialog from closing.
        for (const QObject* owner = popup->parent(); owner; owner = owner->parent()) {
            if (owner == this) {
                popup->close();
                return;
            }
        }
    }
    // m_listWatch stays null until the first show.
    if (m_listWatch && m_listWatch->JustClosed()) {
        return;
    }
    // Confirmation is asked only when m_confirmDiscard is set and the fields differ from their
    // record; declining it keeps the dialog open.
    if (m_confirmDiscard && FieldsChanged() &&
        !Confirm(CaptionText(QStringLiteral("DialogBaseForm"), QStringLiteral("DiscardChanges"),
                             DiscardQuestion),
                 this)) {
        return;
    }
    QDialog::reject();
}

void TDialogBaseForm::showEvent(QShowEvent* event) {
    // This runs on the first show only, so drop-downs created later are neither fitted nor
    // watched.
    if (!m_shown) {
        m_shown = true;
        m_listWatch = new TListCloseWatch(this);
        for (QComboBox* comboBox : findChildren<QComboBox*>()) {
            FitDropDown(comboBox);
            // The view's window is the popup that holds the list, so its Hide marks the list
            // closing.
            comboBox->view()->window()->installEventFilter(m_listWatch);
        }
        // What the fields hold now is what the dialog was given.
        m_shownFields = FieldValues(this);
    }
    // Fixed size, centred on the window that opened it, and always whole on the screen.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The window frame, where the platform knows it already; otherwise room for a title bar.
    QSize frame = frameGeometry().size() - this->size();
    if (frame.isEmpty()) {
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    }
    // The size never goes below the minimum size, but it is then shrunk to fit the screen minus
    // the frame, even below that minimum. setFixedSize stops the user from resizing the dialog.
    QSize size = sizeHint().expandedTo(minimumSize());
    if (available.isValid()) {
        size = size.boundedTo(available.size() - frame);
    }
    setFixedSize(size);
    QRect placed(QPoint(), size + frame);
    placed.moveCenter(owner ? owner->geometry().center() : available.center());
    // For example, with a screen 1920 pixels wide and a 600-pixel window centred on an opener at x
    // 1800, the left edge would be 1500; it is clamped to 1320 so the whole window stays on the
    // screen.
    if (available.isValid()) {
        placed.moveLeft(std::clamp(placed.left(), available.left(),
                                   available.left() + available.width() - placed.width()));
        placed.moveTop(std::clamp(placed.top(), available.top(),
                                  available.top() + available.height() - placed.height()));
    }
    // With neither an opener nor a screen, the position is left to the window system.
    if (owner || available.isValid()) {
        move(placed.topLeft());
    }
    QDialog::showEvent(event);
}
