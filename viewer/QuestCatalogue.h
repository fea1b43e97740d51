#pragma once

#include <QString>
#include <QStringList>

namespace viewer {

// The official quest catalogue of the main window's list, in list order: the four islands, each
// headed by a divider entry ("\\\\\" + island + "\\\\\") and each but the first preceded by a
// blank entry. Every other entry is a quest name, which is also the name of its document.
const QStringList& questCatalogue();

// The four island dividers, in the order they are tested.
const QStringList& islandDividers();

enum class EntryKind { Divider, Blank, Quest };

// The kind of an entry, decided by its exact text alone (case-sensitive, no trimming).
EntryKind entryKind(const QString& entry);

} // namespace viewer
