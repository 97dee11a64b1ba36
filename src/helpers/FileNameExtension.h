#pragma once

#include <QStringView>

// The text after the last "." of a path's name part, without the dot; empty when the name has
// no dot. This is how the whole program understands a statement's or an output's extension.
QStringView FileNameExtension(QStringView path);
