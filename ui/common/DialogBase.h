#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class QAbstractItemView;
class QGridLayout;
class QLabel;
class QTableView;
class QLineEdit;
class QObject;
class QWidget;

// A new child widget of parent with that objectName.
template <typename W>
W* Named(QWidget* parent, const char* name) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
// A named push button that Enter does not press: Enter stays with the dialog's default button.
class QPushButton* NewButton(QWidget* parent, const char* name);

// Captions: the section is the form's objectName, the caption name the component's.
QString FormCaption(const QObject* form, const QString& componentName, const QString& defaultText);
// Sets the visible text of a component (label, button, check box, group box, action, tab page
// title or window title) from the captions, with the English default when there is no row.
void ApplyCaption(const QObject* form, QObject* component, const QString& defaultText);
// The same for the child of form with that objectName; nothing when there is none.
void ApplyCaption(QObject* form, const QString& componentName, const QString& defaultText);
// Caption texts keep their "%s" and "%d" placeholders in every language; these fill them in.
QString FillPlaceholder(QString pattern, const QString& value);
QString FillPlaceholder(QString pattern, int value);

// The one font every form uses.
QFont StandardFont();
void ApplyStandardFont(QWidget* widget);
// Single-line editors directly inside container accept at most 255 characters.
void LimitTextLength(QWidget* container);
// Labels directly inside container whose text holds "*" (a required field) turn bold.
void BoldRequiredLabels(QWidget* container);
// Read-only editors take the button-face colour, editable ones the window colour.
void SetEditReadOnly(QWidget* editor, bool readOnly);
// A spin editor outside its range is set to the nearest bound; other controls are left alone.
void ClampSpinEdit(QWidget* control);
// Lays out the label and editor of each pair as one row of grid, from its first row on: the
// label in column 0, the editor in column 1 and the label's buddy. A null editor leaves the
// field cell to the caller. Returns the number of rows laid out.
int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows);

// A grid of records named "GridTable": read-only, no row numbers, whole rows chosen one at a time,
// one text line per row, even and odd rows told apart, columns never narrower than their captions
// in the current language.
QTableView* NewRecordGrid(QWidget* parent);
// Widens every shown column of header that is narrower than its caption.
void WidenColumnsToCaptions(class QHeaderView* header);

// Grid columns are named by the model's ColumnNameRole header data ("colName"); their widths are
// kept in "Config.ini" under the form's name.
inline constexpr int ColumnNameRole = Qt::UserRole + 100;
void LoadColumnWidths(const QString& section, QAbstractItemView* view);
void SaveColumnWidths(const QString& section, QAbstractItemView* view);

// Base of every modal edit and pick dialog: standard font, captions under its own name, centred
// on the window that opens it and never larger than the screen. Drop-downs with long entries are
// kept narrow (the chosen entry elided, the open list wide enough to show entries whole). Esc,
// Cancel and closing the window first close an open drop-down list only; after that, fields the
// user changed are discarded only once the user confirms.
class TDialogBaseForm : public QDialog {
    Q_OBJECT
public:
    TDialogBaseForm(QWidget* parent, const QString& name);

    QString FormCaption(const QString& componentName, const QString& defaultText) const;
    void Caption(QObject* component, const QString& defaultText) const;

    void reject() override;
    // True when a field differs from what it held when the dialog was first shown, or last
    // took what the fields hold as its starting point.
    bool FieldsChanged() const;
    // What the fields hold now is what the dialog was given: after it showed a record read anew.
    void TakeFieldsAsShown();

protected:
    // Dialogs whose fields hold nothing to lose (a login, a search) close without asking.
    void SetConfirmDiscard(bool confirm) { m_confirmDiscard = confirm; }

    struct TButtonRow {
        class QHBoxLayout* Layout;
        class QPushButton* OK;
        class QPushButton* Cancel;
    };
    // The right-aligned row every edit dialog ends with: the default button (named okName) and
    // "btnCancel", which rejects the dialog. The caller connects the default button.
    TButtonRow AddButtonRow(const QString& okName = QStringLiteral("btnOK"));

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_confirmDiscard = true;
    bool m_shown = false;
    class TListCloseWatch* m_listWatch = nullptr;
    QStringList m_shownFields;
};

// Keeps a drop-down with long entries at a usual width: the chosen entry is elided and the open
// list still shows every entry whole (as far as the screen allows).
void FitDropDown(class QComboBox* comboBox);
