// Where a viewer window opens: each running viewer holds one numbered place, so that a second
// window opens beside the first instead of on top of it.
#pragma once

#include <QPoint>
#include <QString>

class WindowSlot {
 public:
  /// Take the lowest free place among the viewers running now, by a lock on a file
  /// "tarnis-window-<n>.lock" in `folder` (the user's runtime folder when empty); the lock
  /// ends with this object or the process. When no lock can be taken the place is 0.
  explicit WindowSlot(const QString& folder = QString());
  ~WindowSlot();
  WindowSlot(const WindowSlot&) = delete;
  WindowSlot& operator=(const WindowSlot&) = delete;

  int index() const { return index_; }
  /// The window's top-left corner: (300, 100) for the first place, 30 pixels further right
  /// and down for each later one.
  QPoint position() const;

  static constexpr int kPlaces = 16;

 private:
  int index_ = 0;
  int fd_ = -1;
};
