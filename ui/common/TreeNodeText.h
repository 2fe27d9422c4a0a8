#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The look of the nodes of the program's tree views: group headings navy and bold; items in the
// default colour, bold when marked, optionally followed by a count in brackets drawn in blue.
// The item's display text stays plain ("Front Office (3)"), so it can be read and sorted as such.
void SetHeadingText(QTreeWidgetItem* item, int column, const QString& text);
void SetItemText(QTreeWidgetItem* item, int column, const QString& text, int count, bool bold);
// Installs the delegate that draws an item's count in blue.
void UseNodeTextDelegate(QTreeWidget* tree);
