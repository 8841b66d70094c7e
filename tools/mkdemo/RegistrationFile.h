// Reads the registration data file (Vemtarix.Dat) and derives, for each ROM
// data set, what the program derives when it activates the set: present code
// pages, international sets and font types, the glyph geometry with its
// clamps, the layout, the flags and the two text locators.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace mkdemo {

struct CodePage {
    int number = 0;
    int first = 0, last = 0;
    QString name;
};

struct FontGeom {
    bool present = false;
    int w = 12, h = 24, xb = 0, yb = 0;
    int bytes() const { return xb * yb; }
};

struct TextLocator {
    bool present = false;
    int address = 0;
    int length = 0;
};

struct RomSet {
    QString name;       // row 0, "model;version"
    QString model() const { return name.section(';', 0, 0).trimmed(); }
    QString version() const { return name.section(';', 1).trimmed(); }
    std::array<QString, 100> rows;

    int layout = 0;
    bool halfDot = false;
    int sizeDigit = 0;  // character 3 of the flags row as stored
    bool flash = false;
    std::array<FontGeom, 4> fonts;
    std::vector<int> codePages;   // present code page numbers
    std::vector<int> intlSets;    // present international set numbers
    TextLocator versionText, modelText;

    // Address of the first code's glyph of code page n for font type f.
    int codePageAddress(int n, int f) const;
    // Addresses of the twelve slots of international set n for font type f; 0 = no glyph.
    std::array<int, 12> intlAddresses(int n, int f) const;
    // Image bytes that an all-ROM save covers (by the size digit as stored).
    int romBytes() const;
};

struct Registration {
    QStringList models;
    std::array<std::optional<CodePage>, 61> codePages;
    std::array<QString, 21> intlNames;
    std::vector<RomSet> sets;
};

// Reads the file; on failure returns nothing and puts the reason in *error.
std::optional<Registration> ReadRegistration(const QString &path, QString *error);

// The geometry group of one font type after the activation clamps.
FontGeom DeriveGeometry(const QString &group8, int layout);

}  // namespace mkdemo
