#pragma once

// The off-screen image a control paints into. A large one lies in memory that the kernel may back with
// huge pages: it is then made ready with a few page faults instead of one for every 4 KB, which the first
// paint of a large window would otherwise wait for (a maximised drawing surface is some 5 MB, and on a
// virtual machine each fault of fresh memory costs microseconds).

#include <QImage>
#include <QSize>

// An image of the size and format; its pixels are not initialised. Where huge pages cannot be had, the
// memory is ordinary; where the memory cannot be had at all, the image is null as a QImage's would be.
QImage CreatePaintBuffer(const QSize& size, QImage::Format format);
