#include "data/TextFolding.h"

#include <QStringView>

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "data/DatabaseFile.h"

namespace TextFolding {

namespace {

// Letters that carry no combining mark to drop but that people type without their stroke all the
// same.
QStringView PlainLetters(char32_t c) {
    switch (c) {
        case U'ß':
            return u"ss";
        case U'æ':
            return u"ae";
        case U'œ':
            return u"oe";
        case U'ø':
            return u"o";
        case U'ł':
            return u"l";
        case U'đ':
        case U'ð':
            return u"d";
        case U'þ':
            return u"th";
        case U'ı':
            return u"i";
        default:
            return {};
    }
}

// The search form of one character: decomposed, marks dropped, each remaining letter case-folded
// (after decomposition, so a capital whose accent is dropped, İ, still ends up small).
QByteArray FoldCharacter(char32_t character) {
    const QString decomposed =
        QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D);
    QString plain;
    for (const char32_t c : decomposed.toUcs4()) {
        if (QChar::isMark(c)) {
            continue;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        const QStringView replacement = PlainLetters(folded);
        if (!replacement.isEmpty()) {
            plain.append(replacement);
        } else {
            plain.append(QString::fromUcs4(&folded, 1));
        }
    }
    return plain.toUtf8();
}

// Searches fold every character of every row, so the fold of each character of the basic plane is
// worked out once and kept: a Hangul syllable, the longest, becomes three 3-byte letters.
struct TFoldedChar {
    std::atomic<std::uint8_t> sizePlusOne{0};  // 0 until worked out
    std::array<char, 15> bytes{};
};
std::array<TFoldedChar, 0x10000> FoldedChars;
std::mutex FoldedCharsMutex;

std::string_view FoldedBasicCharacter(char32_t c) {
    TFoldedChar& entry = FoldedChars[c];
    std::uint8_t sizePlusOne = entry.sizePlusOne.load(std::memory_order_acquire);
    if (sizePlusOne == 0) {
        const std::lock_guard lock(FoldedCharsMutex);
        sizePlusOne = entry.sizePlusOne.load(std::memory_order_relaxed);
        if (sizePlusOne == 0) {
            QByteArray folded = FoldCharacter(c);
            if (folded.size() > static_cast<qsizetype>(entry.bytes.size())) {
                folded.truncate(static_cast<qsizetype>(entry.bytes.size()));
            }
            std::memcpy(entry.bytes.data(), folded.constData(), static_cast<size_t>(folded.size()));
            sizePlusOne = static_cast<std::uint8_t>(folded.size() + 1);
            entry.sizePlusOne.store(sizePlusOne, std::memory_order_release);
        }
    }
    return {entry.bytes.data(), static_cast<size_t>(sizePlusOne - 1)};
}

// The search form of UTF-8 text, appended to out. Bytes that are not valid UTF-8 are kept as they
// are.
void FoldUtf8(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += lead >= 'A' && lead <= 'Z' ? static_cast<char>(lead + ('a' - 'A'))
                                              : static_cast<char>(lead);
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        char32_t c = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            c = (c << 6) | (next & 0x3Fu);
        }
        if (!valid || c > 0x10FFFF) {
            out += text[i];
            ++i;
            continue;
        }
        if (c < 0x10000) {
            out += FoldedBasicCharacter(c);
        } else {
            const QByteArray folded = FoldCharacter(c);
            out.append(folded.constData(), static_cast<size_t>(folded.size()));
        }
        i += length;
    }
}

std::string_view ArgUtf8(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value))};
}

void FoldCaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = ArgUtf8(argv[0]);
    const QByteArray folded =
        FoldText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Fold::Case)
            .toUtf8();
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()),
                        SQLITE_TRANSIENT);
}

// The search form of a text, as the guest search index stores it.
void FoldSearchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    thread_local std::string folded;
    FoldUtf8(ArgUtf8(argv[0]), folded);
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// The search text, folded once per statement rather than once per row.
struct TNeedle {
    std::string folded;
};

void DeleteNeedle(void* needle) {
    delete static_cast<TNeedle*>(needle);
}

std::unique_ptr<TNeedle> MakeNeedle(sqlite3_value* value) {
    auto needle = std::make_unique<TNeedle>();
    FoldUtf8(ArgUtf8(value), needle->folded);
    return needle;
}

void ContainsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    // SQLite keeps the needle for the rest of the statement when it can; when it cannot, it has
    // already deleted it, and this row folds its own.
    std::unique_ptr<TNeedle> uncached;
    auto* needle = static_cast<const TNeedle*>(sqlite3_get_auxdata(context, 1));
    if (!needle) {
        sqlite3_set_auxdata(context, 1, MakeNeedle(argv[1]).release(), DeleteNeedle);
        needle = static_cast<const TNeedle*>(sqlite3_get_auxdata(context, 1));
    }
    if (!needle) {
        uncached = MakeNeedle(argv[1]);
        needle = uncached.get();
    }
    thread_local std::string hay;
    FoldUtf8(ArgUtf8(argv[0]), hay);
    sqlite3_result_int(context, hay.find(needle->folded) != std::string::npos ? 1 : 0);
}

}  // namespace

QString FoldText(const QString& text, Fold fold) {
    if (fold == Fold::CaseAccents) {
        const QByteArray utf8 = text.toUtf8();
        std::string folded;
        FoldUtf8({utf8.constData(), static_cast<size_t>(utf8.size())}, folded);
        return QString::fromUtf8(folded.data(), static_cast<qsizetype>(folded.size()));
    }
    // Composed and decomposed accents spell the same name.
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool Register(const QSqlDatabase& db) {
    sqlite3* connection = DatabaseFile::EngineHandle(db);
    if (!connection) {
        return false;
    }
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(connection, "FoldCase", 1, flags, nullptr, FoldCaseFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "FoldSearch", 1, flags, nullptr,
                                      FoldSearchFunction, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(connection, "FoldContains", 2, flags, nullptr,
                                      ContainsFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString ContainsClause(const QString& column) {
    return QStringLiteral("FoldContains(%1, ?)").arg(column);
}

QString SameNameClause(const QString& column) {
    return QStringLiteral("FoldCase(%1) = FoldCase(?)").arg(column);
}

QVariant SearchParam(const QString& text) {
    QString cut = text.left(MaxSearchLength);
    // Never split a surrogate pair: half a character matches nothing.
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return cut;
}

}  // namespace TextFolding
