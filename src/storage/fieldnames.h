#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The user's names for the eighteen captioned fields, 1-based: name(n) is name n.
inline constexpr int FIELDCOUNT = 18;

// Name n holds 9 characters, name 10 holds 15; its prompt one more, for the colon.
int fieldNameWidth(int n);

// The program's settings file, in the user's configuration folder; trovella-tool may be
// given another.
inline constexpr char defaultSettingsFile[] = "TrovellaManager.ini";

// The user's names, their defaults and the settings file they are kept in. Every place
// that names a field to the user is handed one.
class FieldNames {
public:
    // The defaults, until load() reads the file's names; without a file, only the defaults.
    FieldNames() : FieldNames(QString()) {}
    explicit FieldNames(QString file);

    // Reads the names from the settings file; a blank name falls back to its default.
    void load();
    // Writes all names to the settings file; false when it could not be written.
    bool save() const;
    // Stores text as name n, cut to its width.
    void setName(int n, const QString& text);

    // Name n and its default, filled with blanks to the name's width.
    const QString& name(int n) const { return names_[std::size_t(n)]; }
    const QString& defaultName(int n) const { return defaults_[std::size_t(n)]; }
    // Name n as printed and offered: trailing blanks dropped.
    QString shown(int n) const;
    // The prompt of name n: the name, then ":".
    QString caption(int n) const;
    // The names shown, in ascending order.
    QStringList inOrder() const;
    const QString& file() const { return file_; }

private:
    QString file_;
    std::array<QString, FIELDCOUNT + 1> names_;
    std::array<QString, FIELDCOUNT + 1> defaults_;
};
