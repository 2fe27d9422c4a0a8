#pragma once

#include <memory>

#include "common/ListSectionForm.h"
#include "security/Role.h"

class TRoleDataSource;

// The list of roles with their search, add, edit and delete. The built-in administrator role
// can be neither edited nor deleted, and a role still given to staff is not deleted.
class TPermissionSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TPermissionSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TPermissionSectionForm() override;

    void InitSection() override;

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    void UpdateActions() override;

private:
    TRoleList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TRoleDataSource> m_dataSource;
    // A role just added is shown even when the name filter would hide it.
    QString m_addedID;
};
