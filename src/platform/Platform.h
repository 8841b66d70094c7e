// Thin seams over the toolkit and the operating system. Nothing else in the
// program shows a message box, a file dialog or a modal dialog, waits, or
// opens a port directly; tests script these seams.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace vx::platform {

// ---- message box ----------------------------------------------------------
enum class Icon { None, Information, Exclamation, Critical };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct MsgBoxRecord {
    QString title, text;
    Icon icon;
    Buttons buttons;
};

// Shows a box whose second button (No / Cancel) is the default.
Answer MsgBox(const QString &text, Buttons buttons, Icon icon, const QString &title);

struct MsgBoxScript {
    bool active = false;             // when true no real box is shown
    std::deque<Answer> answers;      // answers handed out in order; empty -> the default button
    std::vector<MsgBoxRecord> shown; // every box asked for
};
MsgBoxScript &msgBoxScript();

// ---- common file dialog ---------------------------------------------------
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

struct FileDialogScript {
    bool active = false;
    std::deque<QString> paths;  // "" = cancel
    std::vector<FileDialogRequest> requests;
};
FileDialogScript &fileDialogScript();

// ---- modal show -----------------------------------------------------------
// Every dialog is shown through here; tests install a driver that works the
// dialog and closes it.
void ShowModal(QDialog *dlg);
using ModalDriver = std::function<void(QDialog *)>;
void SetModalDriver(ModalDriver driver);  // empty -> exec()
bool HasModalDriver();

// ---- clock ----------------------------------------------------------------
// Every wait and timer interval is scaled by this factor (1 in the program;
// tests lower it so a 2 s wait costs nothing).
double TimeScale();
void SetTimeScale(double s);
int ScaledMs(int ms);

// ---- serial port ----------------------------------------------------------
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void setPort(int number) = 0;             // COM number, 1 = COM1
    virtual int port() const = 0;
    virtual void setSettings(const QString &text) = 0;  // "19200,N,8,1"
    virtual QString settings() const = 0;
    virtual void setXonXoff(bool on) = 0;
    virtual bool xonXoff() const = 0;
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void clearBuffers() = 0;
    virtual int inBufferCount() = 0;
    virtual int outBufferCount() = 0;
    virtual bool write(const QByteArray &bytes) = 0;   // false = device failure
    virtual int readByte() = 0;                         // -1 = nothing waiting
    virtual bool dsr() = 0;                             // printer ready
    virtual bool failed() const = 0;                    // the device reported an error
};
// Device path of COMn: $VEMTARIX_COMn or /dev/ttyS<n-1>.
QString SerialDevicePath(int number);
std::unique_ptr<SerialPort> CreateSerialPort();
// Tests may replace the port the main window uses.
using SerialFactory = std::function<std::unique_ptr<SerialPort>()>;
void SetSerialFactory(SerialFactory f);

// ---- parallel device ------------------------------------------------------
// Device path of LPTn: $VEMTARIX_LPTn or /dev/lp<n-1>.
QString ParallelDevicePath(int number);
class ParallelDevice {
public:
    ~ParallelDevice();
    bool open(int number);  // non-blocking raw write
    bool write(const QByteArray &bytes);
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vx::platform
