#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QWidget;
class TSettingsStore;
struct TRecordProblem;

// The widget that edits each field a record's check may name; a field without one is left out.
using TFieldWidgets = std::initializer_list<std::pair<QString, QWidget*>>;

// Whether the record a dialog is about to save passes the check its store runs before writing.
// When it does not, the store's own words are shown and the focus goes to the widget of the field
// at fault; the caller then keeps the dialog open with what was typed and writes nothing, so the
// dialog and the store never disagree.
bool PassesRecordCheck(const TRecordProblem& problem, const TSettingsStore& settings,
                       QWidget* dialog, TFieldWidgets fields);
