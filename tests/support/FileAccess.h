#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

// Sets the process umask for the life of the scope.
class TUmaskScope {
public:
    explicit TUmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~TUmaskScope() { ::umask(m_previous); }
    TUmaskScope(const TUmaskScope&) = delete;
    TUmaskScope& operator=(const TUmaskScope&) = delete;

private:
    mode_t m_previous;
};

// The permission bits of a file, as "ls" shows them in octal (0600).
inline int ModeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0
               ? static_cast<int>(info.st_mode & 07777)
               : -1;
}

// Runs the scope as a user for whom file permissions count. Root passes every permission check,
// so under root the trees below folders are handed to "nobody" and the process takes that user's
// identity until the scope ends; any other user is left as it is. Ok() is false when the
// identity could not be taken.
class TUnprivilegedScope {
public:
    static constexpr uid_t Nobody = 65534;

    explicit TUnprivilegedScope(const QStringList& folders) {
        if (::geteuid() != 0) {
            return;
        }
        for (const QString& folder : folders) {
            ChangeOwner(folder);
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                ChangeOwner(it.next());
            }
        }
        m_switched =
            m_ok && ::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0;
        m_ok = m_switched;
    }
    ~TUnprivilegedScope() {
        if (m_switched) {
            // The saved identity is still root's.
            [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
        }
    }
    TUnprivilegedScope(const TUnprivilegedScope&) = delete;
    TUnprivilegedScope& operator=(const TUnprivilegedScope&) = delete;

    bool Ok() const { return m_ok; }

private:
    void ChangeOwner(const QString& path) {
        if (::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) != 0) {
            m_ok = false;
        }
    }

    bool m_ok = true;
    bool m_switched = false;
};
