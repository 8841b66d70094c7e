// The file dialog seam: every file the user chooses comes through CommonDlg.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace vx::platform {

struct FileDialogRequest {
    QString title;
    QString filter;   // "Desc|*.ext|Desc2|*.a;*.b"
    QString initDir;  // a folder, or a file whose folder the dialog opens in
    QString fileName; // suggested name
    bool save = false;
};
struct FileDialogResult {
    bool ok = false;   // false = cancelled (also an empty name)
    QString path;      // full path
    QString fileTitle; // name without folder
};
// Shows the dialog in the folder of req.initDir: a file given there only
// names its folder and is never offered as the answer. Scripted requests are
// recorded with that folder.
FileDialogResult CommonDlg(const FileDialogRequest &req);
// The folder a path names: the path itself when it is an existing folder,
// otherwise the folder it lies in; "" for "".
QString FolderOf(const QString &path);
// Converts "Desc|*.ext|..." into the toolkit's filter list.
QStringList ConvertFilter(const QString &filter);
// The words a save refuses a name too long for its folder with. The dialog
// has none of its own: the program gives it those of its file writer once,
// before any dialog shows.
void SetNameTooLongText(const QString &text);

struct FileDialogScript {
    bool active = false;
    std::deque<QString> paths;  // "" = cancel
    std::vector<FileDialogRequest> requests;
    // Called as each scripted dialog opens, once its request is recorded and
    // before it answers: what the user sees at the moment the dialog shows.
    std::function<void()> onShow;
};
FileDialogScript &fileDialogScript();

}  // namespace vx::platform
