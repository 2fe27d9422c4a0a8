#pragma once

#include <QTranslator>

class TSettingsStore;

// The captions of the chosen language as the application's translator: the section is the
// context, the caption name the disambiguation and the default text the source text
// (common/CaptionText.h). A caption the language lacks falls back to the default text.
class TCaptionTranslator : public QTranslator {
public:
    explicit TCaptionTranslator(const TSettingsStore& settings) : m_settings(settings) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }

private:
    const TSettingsStore& m_settings;
};
