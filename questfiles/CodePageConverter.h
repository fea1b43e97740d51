#pragma once

// Conversion of the bytes of one Windows code page through what the platform offers: on Windows
// the system's own tables (MultiByteToWideChar: Qt for Windows is built without ICU, so its
// QStringDecoder knows no code page but the system's); elsewhere ICU through QStringDecoder.
// Internal to the quest files layer; CodePages builds its tables with it.

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace questfiles::codepages {

class CodePageConverter {
public:
    explicit CodePageConverter(int codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // False when the platform does not know the code page.
    bool isValid() const;
    // The text of a few bytes decoded on their own, without state from earlier calls; an empty
    // string when the bytes are not valid text in this code page.
    QString decode(QByteArrayView bytes) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace questfiles::codepages
