#pragma once

#include <memory>

class Picture;

// The pictures shipped in the bundle's Resources folder. Each accessor loads its file on first
// use and keeps the picture for the rest of the run, shared by every caller. A missing folder, a
// missing file or a file that is no picture gives nullptr, and the next call tries again.
std::shared_ptr<Picture> PicAdd();
std::shared_ptr<Picture> PicAddPressed();
std::shared_ptr<Picture> PicRemove();
std::shared_ptr<Picture> PicRemovePressed();
std::shared_ptr<Picture> IconReflectionsmall();
std::shared_ptr<Picture> no_chart();

// Marks every accessor as not yet called, so that its next call starts, as the first call of a run
// does, from an empty cache. For tests, which run many applications in one process.
void ForgetBundlePictures();
