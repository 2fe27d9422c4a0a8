#pragma once

#include <QString>

// The fixed meaning of every right: which form actions it opens. A role's RightStr lists right
// IDs joined by "|"; at login it becomes the text of allowed actions, "Form.Action;" per entry.
namespace Rights {

inline constexpr int RightCount = 61;

// The actions right id allows, "Form.Action" entries joined by ";"; empty outside 1..61.
QString ActionsOf(int rightId);

QString RightsToActions(const QString& rightStr);

bool HasRight(const QString& rightsText, const QString& formName, const QString& actionName);

// Every right ID joined by "|", the administrator's RightStr.
QString AllRights();

}  // namespace Rights

// Rows that the program refers to by their fixed IDs.
namespace BuiltIn {
inline const QString AdminStaffID = QStringLiteral("{AE4510FE-10A1-11DF-BC0D-91E1B6EC7A9D}");
inline const QString AdminRoleID = QStringLiteral("{8820FF68-10A1-11DF-BC0D-91E1B6EC7A9D}");
inline const QString NewStaffRoleID = QStringLiteral("{E4F752A1-5D35-46A3-8299-3CE91229A66A}");
inline const QString DepartmentID = QStringLiteral("{80BA857E-10A2-11DF-BC0D-91E1B6EC7A9D}");
}  // namespace BuiltIn
