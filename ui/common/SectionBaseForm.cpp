/*
 * Keeps the reference to the stores for derived sections, applies the standard font and forwards
 * caption lookups with the section as their owner.
 */
#include "common/SectionBaseForm.h"

#include "common/DialogBase.h"

TSectionBaseForm::TSectionBaseForm(TFrameManager& stores, QWidget* parent, const QString& name)
    : QWidget(parent), m_stores(stores) {
    setObjectName(name);
    ApplyStandardFont(this);
}

QString TSectionBaseForm::FormCaption(const QString& componentName,
                                      const QString& defaultText) const {
    // The :: reaches the free function, which this member of the same name would otherwise hide.
    return ::FormCaption(this, componentName, defaultText);
}

void TSectionBaseForm::Caption(QObject* component, const QString& defaultText) const {
    ApplyCaption(this, component, defaultText);
}
