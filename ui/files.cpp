#include "ui/files.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

#include <filesystem>

#include "document/sourcefile.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/qt/qtrichdocument.h"
#include "platform/qt/richedit.h"
#include "settings/settings.h"
#include "ui/textlimit.h"

namespace quendrel::ui {
namespace {

// The patterns in both cases: file names on Linux are case-sensitive, the design's are not.
QStringList openfilters() {
    return {FileCommands::tr("TXT and RTF files (*.TXT *.RTF *.txt *.rtf)"),
            FileCommands::tr("All files (*)")};
}
// Text files are UTF-8 by default, as every other program on Linux writes them; Windows-1252
// remains for programs that still want it.
QStringList savefilters() {
    return {FileCommands::tr("RTF format (*.RTF *.rtf)"),
            FileCommands::tr("Text, UTF-8 (*.TXT *.txt)"),
            FileCommands::tr("Text, Windows-1252 (*.TXT *.txt)")};
}
constexpr int cp1252filter = 2;

// Two names of one existing file (a link, a relative name, another spelling of the directory).
bool samefile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// The most characters the window's control holds.
int capacity(const QtRichDocument& document) {
    const auto* rich = qobject_cast<const RichEdit*>(document.control());
    return rich != nullptr ? rich->maxlength() : RichEdit::defaultmaxlength;
}

// The first dropped local file, if any.
std::optional<QString> droppedfile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return std::nullopt;
}

// Shows a file dialog. The name box's list of completions can still be open when Return accepts
// the dialog; it would stay on the screen and keep the keyboard from the main window.
bool run(QFileDialog& dialog) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    for (const QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup() != nullptr) completer->popup()->hide();
    return accepted && !dialog.selectedFiles().isEmpty();
}

}  // namespace

QtFileDialogs::QtFileDialogs(QWidget* parent) : parent_(parent) {}

QtFileDialogs::~QtFileDialogs() = default;

// Each dialog is made when it is first asked for (a file dialog takes longer to build than the
// rest of the window) and kept, with the folder and the filter chosen last.
QFileDialog& QtFileDialogs::opendialog() {
    if (!open_) {
        open_ = std::make_unique<QFileDialog>(parent_);
        open_->setAcceptMode(QFileDialog::AcceptOpen);
        open_->setFileMode(QFileDialog::ExistingFile);
    }
    return *open_;
}

QFileDialog& QtFileDialogs::savedialog() {
    if (!save_) {
        save_ = std::make_unique<QFileDialog>(parent_);
        save_->setAcceptMode(QFileDialog::AcceptSave);
        save_->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *save_;
}

std::optional<FileDialogs::Choice> QtFileDialogs::openfile(const QString& title,
                                                           const QStringList& filters) {
    QFileDialog& dialog = opendialog();
    dialog.setWindowTitle(title);
    dialog.setNameFilters(filters);
    if (!run(dialog)) return std::nullopt;
    return Choice{dialog.selectedFiles().front().toStdString(),
                  static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
}

std::optional<FileDialogs::Choice> QtFileDialogs::savefile(const QString& title,
                                                           const QStringList& filters,
                                                           const QString& preset) {
    QFileDialog& dialog = savedialog();
    dialog.setWindowTitle(title);
    const QString filter = dialog.selectedNameFilter();
    dialog.setNameFilters(filters);
    if (filters.contains(filter)) dialog.selectNameFilter(filter);
    if (!preset.isEmpty()) dialog.selectFile(preset);
    if (!run(dialog)) return std::nullopt;
    return Choice{dialog.selectedFiles().front().toStdString(),
                  std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())))};
}

FileCommands::FileCommands(QWidget& window, std::unique_ptr<FileWindow> host, FileDialogs& dialogs,
                           Messages& messages)
    : QObject(&window), host_(std::move(host)), dialogs_(&dialogs), messages_(messages) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QtRichDocument* document : {&host_->sourcewindow(), &host_->outputwindow()})
        document->control()->viewport()->installEventFilter(this);
}

void FileCommands::Openfile1Click() {
    const auto choice = dialogs_->openfile(tr("Open source file"), openfilters());
    if (choice) opensourcefile(choice->path);
}

bool FileCommands::opensourcefile(const std::string& path) {
    const bool autotranslate = settings.Autotranslate;
    settings.Autotranslate = false;  // loading must not start a translation
    QtRichDocument& source = host_->sourcewindow();
    const Colour colour = settings.fontinfo.colour();
    CharAttributes font = source.defaultattributes();
    font.colour = colour;
    source.setdefaultattributes(font);
    source.setselcolour(colour);

    const FileFormat format = sourcefileformat(path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SourceBytes file = readsourcefile(path, format);
    const bool loaded = file.failure == SourceFailure::None && source.loadbytes(file.bytes, format);
    QApplication::restoreOverrideCursor();
    if (loaded) {
        source.control()->setAcceptRichText(format == FileFormat::RichText);
        host_->sourceopened(path);
        host_->outputwindow().clear();
        cut_.reset();
        if (source.overflowed()) {
            cut_ = CutFile{path, source.offeredlength()};
            messages_.showmessage(cutfilemessage(path, source.offeredlength(), capacity(source)));
        }
    } else {
        messages_.showmessage(openfailuremessage(path, file.failure));
    }
    settings.Autotranslate = autotranslate;
    return loaded;
}

void FileCommands::SavesourceasClick() {
    saveas(host_->outputcurrent());
}

void FileCommands::SaveoutputasClick() {
    saveas(true);
}

void FileCommands::saveas(bool output) {
    const QString title = output ? tr("Save Output as . . .") : tr("Save Source as . . .");
    const QString preset = output ? QString() : QString::fromStdString(host_->lastsourcefile());
    auto choice = dialogs_->savefile(title, savefilters(), preset);
    // The file the source was cut from is never replaced by less: another name is asked for.
    while (choice && cut_ && samefile(choice->path, cut_->path)) {
        messages_.showmessage(
            cutfilesavemessage(choice->path, cut_->characters, capacity(host_->sourcewindow())));
        choice = dialogs_->savefile(title, savefilters(), QString());
    }
    if (!choice) return;
    if (QFileInfo::exists(QString::fromStdString(choice->path)) &&
        messages_.askyesnocancel("OK to overwrite " + utf8tocp1252(choice->path)) != Answer::Yes)
        return;
    // The chosen filter decides the format, whatever the name's extension says.
    const FileFormat format = choice->filter == 0 ? FileFormat::RichText : FileFormat::PlainText;
    QtRichDocument& document = output ? host_->outputwindow() : host_->sourcewindow();
    document.control()->setAcceptRichText(format == FileFormat::RichText);
    if (format == FileFormat::RichText) {
        if (!document.savetofile(choice->path, format))
            messages_.showmessage("Cannot save " + utf8tocp1252(choice->path));
        return;
    }
    const auto replaced = document.savetext(
        choice->path, choice->filter == cp1252filter ? TextEncoding::Cp1252 : TextEncoding::Utf8);
    if (!replaced)
        messages_.showmessage("Cannot save " + utf8tocp1252(choice->path));
    else if (*replaced > 0)
        messages_.showmessage(cp1252lossmessage(choice->path, *replaced));
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!droppedfile(drag->mimeData())) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const auto file = droppedfile(drop->mimeData());
            if (!file) break;
            drop->acceptProposedAction();
            opensourcefile(file->toStdString());
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quendrel::ui
