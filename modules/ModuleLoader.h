// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds and loads a module of the program once (see ModuleTables.h).
#include <QString>
#include <QStringList>
#include <cstddef>

// Where the module `name` is looked for, in turn: beside the program (the
// build folder, a copied folder), then where the install puts modules
// (`fromBin`, the way from the program's folder to them).
QStringList ModuleFiles(const QString &programFolder, const QString &fromBin, const QString &name);

// The table of the module `name`, loaded at the first call and kept loaded;
// throws platform::PlatformError naming the module when no file of it loads
// or its table is not of `size` bytes (a module of another build).
const void *ModuleTable(const QString &name, std::size_t size);
