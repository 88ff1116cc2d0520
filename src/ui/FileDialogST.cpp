/*
 * Asks an IFileDialogs for files or a folder and keeps the answer in the string layout of the
 * Win32 file dialogs. m_szFile carries the state: the starting path before DoModal, afterwards
 * either one plain path or a folder and names separated by NULs. The path getters split it anew on
 * each call, while GetStartPosition and GetNextPathName walk through the chosen files.
 */
#include "ui/FileDialogST.h"

#include <QFileInfo>

#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"

// The extension and filter are kept as pointers and read in DoModal, so their text must live until
// then.
CFileDialogST::CFileDialogST(IFileDialogs& dialogs, bool openFileDialog, const char* defaultExtension,
                             const QString& fileName, unsigned flags, const char* filter, QWidget* parent)
    : m_Dialogs(dialogs),
      m_bOpenFileDialog(openFileDialog),
      m_pDefaultExt(defaultExtension),
      m_pFilter(filter),
      m_pParent(parent),
      m_nFlags(flags | OFN_EXPLORER),
      m_szFile(fileName)
{
}

CFileDialogST::CFileDialogST(IFileDialogs& dialogs) : m_Dialogs(dialogs) {}

int CFileDialogST::DoModal()
{
    const PathParts start = Split(m_szFile);
    // Only the drive and folder of the starting path are passed on, not its file name.
    const FileDialogRequest request{!m_bOpenFileDialog, m_pDefaultExt ? m_pDefaultExt : "", m_pFilter ? m_pFilter : "",
                                    start.drive + start.folder};
    if (m_bOpenFileDialog && (m_nFlags & OFN_ALLOWMULTISELECT)) {
        const std::optional<QStringList> paths = m_Dialogs.GetFileNames(m_pParent, request);
        // Cancelling returns before m_szFile is touched, so the earlier path survives.
        if (!paths || paths->isEmpty()) return IDCANCEL;
        // A lone pick is stored without any NUL, which is how GetNextPathName tells it from a
        // list.
        if (paths->size() == 1) {
            m_szFile = paths->first();
        } else {
            // Explorer style: the folder, then each name, every one closed by a NUL.
            m_szFile = QFileInfo(paths->first()).absolutePath() + QChar(0);
            // Picking /a/x and /a/y stores /a, x and y, each followed by a NUL. The names are
            // taken to lie in the first file's folder.
            for (const QString& path : *paths) m_szFile += QFileInfo(path).fileName() + QChar(0);
        }
        m_szFileTitle = QFileInfo(paths->first()).fileName();
        return IDOK;
    }
    const std::optional<QString> path = m_Dialogs.GetFileName(m_pParent, request);
    if (!path || path->isEmpty()) return IDCANCEL;
    m_szFile = *path;
    const PathParts parts = Split(*path);
    m_szFileTitle = parts.name + parts.ext;
    return IDOK;
}

// The four pieces joined in order give the path back. C:\snd\mix.v1.wav splits into C:, \snd\,
// mix.v1 and .wav. The dot is sought after the folder is cut off, so a dot in a folder name does
// not count.
CFileDialogST::PathParts CFileDialogST::Split(const QString& path)
{
    PathParts parts;
    QString rest = path;
    if (rest.size() >= 2 && rest[1] == u':' && rest[0].isLetter()) {
        parts.drive = rest.left(2);
        rest = rest.mid(2);
    }
    const qsizetype slash = std::max(rest.lastIndexOf(u'/'), rest.lastIndexOf(u'\\'));
    parts.folder = rest.left(slash + 1);
    rest = rest.mid(slash + 1);
    const qsizetype dot = rest.lastIndexOf(u'.');
    parts.name = dot < 0 ? rest : rest.left(dot);
    parts.ext = dot < 0 ? QString() : rest.mid(dot);
    return parts;
}

QString CFileDialogST::GetPathName() const
{
    // After a multiple pick the text before the first NUL is the folder alone.
    const qsizetype end = m_szFile.indexOf(QChar(0));
    return end < 0 ? m_szFile : m_szFile.left(end);
}

QString CFileDialogST::GetFileTitle() const
{
    return Split(GetPathName()).name;
}

QString CFileDialogST::GetFileExt() const
{
    return Split(GetPathName()).ext;
}

QString CFileDialogST::GetFolderPart() const
{
    const PathParts parts = Split(GetPathName());
    return parts.drive + parts.folder;
}

QString CFileDialogST::GetDrivePart() const
{
    return Split(GetPathName()).drive;
}

CFileDialogST::Position CFileDialogST::GetStartPosition() const
{
    return m_szFile.isEmpty() ? -1 : 0;
}

// The position is an index into m_szFile, and -1 means no more files. For /a, x and y, the first
// call moves from 0 past the folder to 3, returns /a/x and leaves 5; the second returns /a/y and
// leaves -1.
QString CFileDialogST::GetNextPathName(Position& position) const
{
    if (position < 0 || position >= m_szFile.size()) {
        position = -1;
        return {};
    }
    const qsizetype folderEnd = m_szFile.indexOf(QChar(0));
    if (!(m_nFlags & OFN_ALLOWMULTISELECT) || folderEnd < 0) {
        position = -1;
        return m_szFile;
    }
    const QString folder = m_szFile.left(folderEnd);
    if (position == 0) position = static_cast<int>(folderEnd + 1);
    const qsizetype nameEnd = m_szFile.indexOf(QChar(0), position);
    const QString name = m_szFile.mid(position, nameEnd - position);
    if (name.isEmpty()) {  // a folder and no name
        position = -1;
        return folder;
    }
    // Another name follows only if the text goes on after this NUL with something other than a
    // second NUL.
    position = nameEnd + 1 < m_szFile.size() && m_szFile[nameEnd + 1] != QChar(0) ? static_cast<int>(nameEnd + 1) : -1;
    // A root folder already ends in its separator, and a second one must not be added.
    const bool ends = folder.endsWith(u'\\') || folder.endsWith(u'/');
    // The folder's own separator: a backslash would be part of a name on this system.
    const QChar separator = folder.contains(u'/') ? u'/' : u'\\';
    return ends ? folder + name : folder + separator + name;
}

int CFileDialogST::BrowseForFolder(const QString& title, const QString& startFolder, unsigned, QWidget* parent)
{
    const std::optional<QString> folder = m_Dialogs.GetFolder(parent, title, startFolder);
    if (!folder || folder->isEmpty()) return IDCANCEL;
    // Kept apart from m_szFile, so browsing for a folder does not disturb the chosen file.
    m_szBrowsedFolder = *folder;
    return IDOK;
}
