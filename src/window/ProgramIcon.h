#pragma once

#include <QIcon>

// The program's icon, from pictures drawn for each size from 16 to 256 pixels. It needs no
// SVG support at run time.
QIcon ProgramIcon();
