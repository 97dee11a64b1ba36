#pragma once

#include <QtGlobal>

// ZIP compression methods; each value is the method number stored in the archive. Only stored
// and deflated entries can be read.
enum class TCompressionMethod : quint8
{
    cmStored,
    cmShrunk,
    cmReduced1,
    cmReduced2,
    cmReduced3,
    cmReduced4,
    cmImploded,
    cmTokenizingReserved,
    cmDeflated,
    cmDeflated64,
    cmDCLImploding,
    cmPKWAREReserved
};
