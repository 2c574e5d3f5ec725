// Window places held by advisory locks: a lock ends with its process, so a viewer that
// crashed frees its place.
#include "window_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

WindowSlot::WindowSlot(const QString& folder) {
  const QString where =
      folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
  if (where.isEmpty()) return;
  for (int n = 0; n < kPlaces; ++n) {
    const QByteArray path =
        QFile::encodeName(QDir(where).filePath(QStringLiteral("tarnis-window-%1.lock").arg(n)));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      index_ = n;
      fd_ = fd;
      return;
    }
    ::close(fd);
  }
  index_ = kPlaces;  // every place taken: open past them all
}

WindowSlot::~WindowSlot() {
  if (fd_ >= 0) ::close(fd_);
}

QPoint WindowSlot::position() const { return QPoint(300 + 30 * index_, 100 + 30 * index_); }
