#pragma once

#include <QStringView>

// Keys of the update offer window's texts in section "TfmSelfUpdate". The built-in language
// files carry the same numbers, so they translate that window.
namespace SelfUpdateKeys {

inline constexpr QStringView Section = u"TfmSelfUpdate";

enum : quint16
{
    WindowCaption = 31001,
    VersionLineFormat = 31002, // "New version %s is available!"
    DetailsLabel = 31003,
    UpdateNowButton = 31004,
    LaterButton = 31005,
};

} // namespace SelfUpdateKeys
