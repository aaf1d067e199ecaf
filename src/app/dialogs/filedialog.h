#pragma once

#include <QByteArray>
#include <QSize>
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

// The file type shown as selectedNameFilter, from the table the dialog was prepared with;
// an empty one when it is none of them.
FileFilter chosenFilter(const FilterTable& filters, const QString& selectedNameFilter);

// The size of the file dialogs and the state of the splitter beside their sidebar, as the
// user left them; kept in the program's settings for the next run.
struct FileDialogLayout {
    QSize size;           // not valid: none kept
    QByteArray splitter;  // QSplitter::saveState; empty: none kept
    bool operator==(const FileDialogLayout&) const = default;
};

// Reads the layout kept in the settings; a missing or broken value reads as none.
FileDialogLayout readFileDialogLayout();
void writeFileDialogLayout(const FileDialogLayout& layout);

// The size of a dialog that has none kept: room for the sidebar and the columns of a folder
// of long names on a screen of 1024 x 600.
inline constexpr QSize defaultFileDialogSize{860, 500};

// Gives the dialog the kept layout, or the default size, within the screen `available`.
void applyFileDialogLayout(QFileDialog& dialog, const FileDialogLayout& layout, const QSize& available);
FileDialogLayout fileDialogLayout(const QFileDialog& dialog);

// Sizes the columns of the dialog's detail list to their contents and widens its sidebar
// to its entries, each time the dialog shows and whenever it has read a folder.
void fitFileDialogToContents(QFileDialog& dialog);

}  // namespace rastrel
