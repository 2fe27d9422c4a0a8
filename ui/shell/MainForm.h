#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QStatusBar;
class QVBoxLayout;
class TFrameManager;
class TMainForm;
class TRibbon;
class TRibbonButton;
class TSectionBaseForm;

// Creates one section inside parent (the working area); the main window is passed so a section
// can reach the sections created before it.
using TSectionFactory = std::function<TSectionBaseForm*(TMainForm& mainForm, QWidget* parent)>;

// One section of the working area: its form name, ribbon button, action and the right that
// opens it.
struct TSectionEntry {
    QString FormName;
    QString ButtonName;
    QString ActionName;
    QString RightForm;
    QString RightAction;
};

// The ribbon window with its working area, where one section is shown at a time. After login the
// first section the user holds the right to is created; every other one when first opened. Each
// section plugs itself in by registering a factory under its form name.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The twenty sections in the order they are created.
    static const std::vector<TSectionEntry>& SectionTable();
    // Makes a section available; false for a form name that is not in the table. A section
    // without a factory is not created and its button does nothing.
    static bool RegisterSection(const QString& formName, TSectionFactory factory);
    static void UnregisterSection(const QString& formName);

    void ApplyMainCaptions();
    void CreateSections();
    void ShowSection(TSectionBaseForm* section);
    void ApplyRights();
    void ApplyLanguage();
    void FreeSections();

    TSectionBaseForm* CurrentSection() const { return m_currentSection; }
    // The section of that form name, made now if the user may open it and it was not made yet;
    // none before the sections are created, or without the right.
    TSectionBaseForm* Section(const QString& formName);
    // Every section the user may open, made now where needed.
    QList<TSectionBaseForm*> Sections();
    QAction* Action(const QString& actionName) const { return m_actions.value(actionName); }
    TRibbon* Ribbon() const { return m_ribbon; }
    // The open hotel's stores, which the sections are given.
    TFrameManager& Stores() const { return m_stores; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool HasRight(const QString& formName, const QString& actionName) const;
    // True when the staff may use one of the rights the dialog of the action needs.
    bool MayOpenDialog(const QString& actionName) const;
    struct TActionInfo;
    static const std::vector<TActionInfo>& ActionTable();

    void CreateActions();
    void CreateRibbon();
    void Prepare();
    void ShowSectionAt(std::size_t index);
    TSectionBaseForm* MakeSection(std::size_t index);
    void MarkSectionButtons();
    void SetLanguage(int langIndex);
    // Re-reads the settings, currencies and captions other desks may have changed, and applies
    // them to the window.
    void RefreshOptions();
    void RefreshActionExecute();
    void HelpActionExecute();
    void AboutActionExecute();
    void ChangePasswordActionExecute();
    void CommonOptionActionExecute();
    // The options dialog on the common page, focusName the control that has the focus first.
    void OpenOptions(const QString& focusName);
    void TaxRatioActionExecute();
    void CurrencyActionExecute();
    void CompanyActionExecute();

    TRibbon* m_ribbon = nullptr;
    QWidget* m_mainPanel = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QHash<QString, QAction*> m_actions;
    // One slot per entry of the section table; none where the section was not created.
    std::vector<TSectionBaseForm*> m_sections;
    // Sections may be made: after CreateSections, until FreeSections.
    bool m_sectionsMade = false;
    TSectionBaseForm* m_currentSection = nullptr;
    bool m_prepared = false;
    TFrameManager& m_stores;
};
