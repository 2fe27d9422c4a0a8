#pragma once

#include <QString>
#include <QWidget>

class TFrameManager;

// Base of every list and report view shown in the main window's working area. A section is
// created once after login, lives until the main window closes and is shown one at a time; the
// main window drives it through the virtual operations below.
class TSectionBaseForm : public QWidget {
    Q_OBJECT
public:
    // stores: the open hotel's stores, which the section reads and writes through.
    TSectionBaseForm(TFrameManager& stores, QWidget* parent, const QString& name);

    // One-time set-up; the main window calls it right after creating the section, since a
    // constructor cannot reach the derived class.
    virtual void InitSection() {}
    // Applies the captions of the current language to every component.
    virtual void LoadSectionCaptions() {}
    // Reloads the data (F5).
    virtual void RefreshSection() {}
    // The section has just become the visible one.
    virtual void ActivateSection() {}
    // The section is about to be hidden.
    virtual void DeactivateSection() {}
    virtual void LanguageChanged() { LoadSectionCaptions(); }

    // Captions under the section's own name.
    QString FormCaption(const QString& componentName, const QString& defaultText) const;
    void Caption(QObject* component, const QString& defaultText) const;

protected:
    TFrameManager& Stores() const { return m_stores; }

private:
    TFrameManager& m_stores;
};
