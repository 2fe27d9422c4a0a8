#pragma once

#include <QString>

// The text of a caption in the language of the open hotel: the caption catalogue of the
// session is installed into the application as its translator, so every form, document and
// message reads its captions the way Qt reads any translation. Without one (no session yet, or
// a row the language lacks) the default text is shown.
QString CaptionText(const QString& section, const QString& captionName, const QString& defaultText);

// Begins the translation context of every caption, so the catalogue answers only for captions
// and leaves Qt's own texts to Qt.
inline constexpr char CaptionContextPrefix[] = "caption:";
