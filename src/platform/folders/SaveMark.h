#pragma once

#include <QString>

// A mark on the temporary file of a save in progress, so that what a killed save leaves behind can
// be told for certain from files that merely look like it (a user's "Quotiva Prefs.txt.backup").
// The mark is the sticky bit, which Linux ignores on a regular file and which no writer of ordinary
// files sets: writing keeps it, and it is cleared before the temporary file replaces the saved one.
namespace savemark {

// Marks the open file fd as the unfinished copy of a save. Returns whether it is marked.
bool Mark(int fd);
// Puts what was written to fd on disk, then clears its mark, leaving the file's other mode bits as
// they were: from then on only the step that puts the file in place is left of the save.
bool Clear(int fd);
// Whether path is a regular file of this user with no other link that carries the mark. A symbolic
// link is not followed.
bool IsMarked(const QString &path);

} // namespace savemark
