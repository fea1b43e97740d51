// CodePageConverter through Qt's ICU converters (every platform but Windows).
#include "questfiles/CodePageConverter.h"

#include <QByteArray>
#include <QStringDecoder>

namespace questfiles::codepages {
namespace {

QByteArray icuName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 10000:
        return "macintosh";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

struct CodePageConverter::Impl {
    QStringDecoder decoder;
};

CodePageConverter::CodePageConverter(int codePage)
    : impl_(std::make_unique<Impl>(
          Impl{QStringDecoder(icuName(codePage).constData(), QStringConverter::Flag::Stateless)})) {
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::isValid() const {
    return impl_->decoder.isValid();
}

QString CodePageConverter::decode(QByteArrayView bytes) const {
    QString text = impl_->decoder.decode(bytes);
    // ICU marks a byte sequence it cannot map with U+FFFD.
    if (text.contains(QChar::ReplacementCharacter))
        return {};
    return text;
}

} // namespace questfiles::codepages
