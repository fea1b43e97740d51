// CodePageConverter through the Windows code page tables.
#include "questfiles/CodePageConverter.h"

#include <qt_windows.h>

namespace questfiles::codepages {

struct CodePageConverter::Impl {
    UINT codePage;
    bool valid;
};

CodePageConverter::CodePageConverter(int codePage)
    : impl_(std::make_unique<Impl>(
          Impl{UINT(codePage), codePage > 0 && IsValidCodePage(UINT(codePage)) != 0})) {}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::isValid() const {
    return impl_->valid;
}

QString CodePageConverter::decode(QByteArrayView bytes) const {
    if (!impl_->valid || bytes.isEmpty())
        return {};
    // No byte of these code pages makes more than one UTF-16 unit.
    const int size = int(bytes.size());
    QString text(size, Qt::Uninitialized);
    // MB_ERR_INVALID_CHARS: an undefined byte or an incomplete pair fails instead of turning
    // into a default character.
    const int n = MultiByteToWideChar(impl_->codePage, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                      reinterpret_cast<wchar_t*>(text.data()), size);
    if (n <= 0)
        return {};
    text.truncate(n);
    return text;
}

} // namespace questfiles::codepages
