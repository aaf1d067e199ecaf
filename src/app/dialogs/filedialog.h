#pragma once

#include <QStringList>
#include <string>

#include "platform/dialogs.h"

class QFileDialog;

namespace rastrel {

// Prepares Qt's own file dialog (not the native one, so it behaves alike everywhere):
// title (the given one, or that of the mode), file types with the first preselected, the
// starting folder, the proposed name in the name box (none when empty), several files in
// open mode, the overwrite question in save mode, links as themselves, and no extension
// added unless defaultExtension is given; in Russian throughout, sizes and dates too.
void prepareFileDialog(QFileDialog& dialog, FileDialogMode mode, const std::string& folder, const FilterTable& filters,
                       const std::string& defaultExtension, const std::string& title = "",
                       const std::string& proposedName = "");

// The folder of the first chosen file and the bare names; an empty selection is a cancellation.
DialogResult dialogResult(const QStringList& selected);

// The pattern of the file type shown as selectedNameFilter, from the table the dialog was
// prepared with; empty when it is none of them.
std::string chosenPattern(const FilterTable& filters, const QString& selectedNameFilter);

}  // namespace rastrel
