// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/file_picker.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <coroutine>

#include "async/error_scope.h"

namespace app {

// Lets a coroutine wait for an answer that QML gives later. Picking a file emits a request signal
// and suspends in answer(); accept() or cancel() then ends in finish(), which puts the paths into
// the shared Pending and resumes the waiter. At most one request is held in pending_. The folder
// of the last accepted file is remembered as the starting place for a pick that names none.
struct FilePicker::Pending {
  std::vector<std::string> result;
  std::shared_ptr<async::ResumeOnce> waiter;
};

FilePicker* FilePicker::instance() {
  static FilePicker* picker = new FilePicker();
  return picker;
}

void FilePicker::registerPlugin() {
  FilePicker* picker = instance();
  // C++ ownership keeps the QML engine from deleting the object, whose pointer instance() goes on
  // handing out.
  QQmlEngine::setObjectOwnership(picker, QQmlEngine::CppOwnership);
  qmlRegisterSingletonInstance("Morvelo.Platform", 1, 0, "FilePicker", picker);
}

QString FilePicker::anyCasePattern(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    // Only a letter whose two cases differ becomes a bracket pair; digits, dots and wildcards pass
    // through, so "*.m4v" gives "*.[mM]4[vV]".
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QStringLiteral("[%1%2]").arg(c.toLower()).arg(c.toUpper());
    else
      out += c;
  }
  return out;
}

QString FilePicker::nameFilter(const Filter& filter) {
  QStringList globs;
  for (const QString& p : filter.patterns) globs << anyCasePattern(p);
  return filter.label + QStringLiteral(" (") + globs.join(' ') + QStringLiteral(")");
}

bool FilePicker::nativeDialog() {
  const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
  return theme && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

async::Task<std::vector<std::string>> FilePicker::pickFiles(Filter filter, QString folder) {
  // With no listener nothing would show a dialog or answer the request, so this fails before the
  // coroutine suspends.
  if (!isSignalConnected(QMetaMethod::fromSignal(&FilePicker::openRequested)))
    throw async::TracedError("No file dialog is available");
  if (folder.isEmpty()) folder = lastFolder_;
  const QUrl start = folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
  std::function<void()> request = [this, filter, start] {
    emit openRequested(nameFilter(filter), filter.patterns, start);
  };
  co_return co_await answer(std::move(request));
}

async::Task<std::vector<std::string>> FilePicker::pickSaveFile(Filter filter, QString folder, QString name) {
  if (!isSignalConnected(QMetaMethod::fromSignal(&FilePicker::saveRequested)))
    throw async::TracedError("No file dialog is available");
  if (folder.isEmpty()) folder = lastFolder_;
  const QUrl start = folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
  std::function<void()> request = [this, filter, start, name] {
    emit saveRequested(nameFilter(filter), filter.patterns, start, name);
  };
  co_return co_await answer(std::move(request));
}

async::Task<std::vector<std::string>> FilePicker::answer(std::function<void()> request) {
  if (pending_) finish({});  // a new request replaces an unanswered one
  auto pending = std::make_shared<Pending>();
  pending_ = pending;
  struct Wait {
    std::shared_ptr<Pending> pending;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      pending->waiter = std::make_shared<async::ResumeOnce>(h);
    }
    std::vector<std::string> await_resume() { return std::move(pending->result); }
  };
  request();
  // A named awaiter: GCC 12 destroys a braced temporary awaiter twice, which
  // here would drop the shared state once too often.
  Wait wait{pending};
  co_return co_await wait;
}

void FilePicker::accept(const QList<QUrl>& files) {
  std::vector<std::string> paths;
  for (const QUrl& file : files) {
    QString local = file.toLocalFile();
    // A URL that is not a local file gives an empty path and is dropped; if none is left, the
    // caller gets the same empty result as after a cancel.
    if (!local.isEmpty()) paths.push_back(QFile::encodeName(local).toStdString());
  }
  // The first path alone decides the folder, and an empty choice leaves the remembered one as it
  // was.
  if (!paths.empty()) lastFolder_ = QFileInfo(QFile::decodeName(paths.front().c_str())).absolutePath();
  finish(std::move(paths));
}

void FilePicker::cancel() { finish({}); }

void FilePicker::finish(std::vector<std::string> result) {
  // The request is let go before the waiter resumes, so code that runs on from there can ask for
  // another file without finding this one still open.
  auto pending = std::move(pending_);
  pending_.reset();
  if (!pending || !pending->waiter) return;
  // This must come before resume(), since await_resume() moves the result out of the same Pending.
  pending->result = std::move(result);
  auto waiter = std::move(pending->waiter);
  waiter->resume();
}

}  // namespace app
