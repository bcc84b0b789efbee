#pragma once

#include "displaylist.h"

#include <QImage>
#include <map>

class QPainter;

// Photos decoded ahead of the drawing of their page, by their source.
using DecodedPhotos = std::map<const PhotoSource*, QImage>;

// Draws a captured page; scale is device pixels per thousandth of an inch. The one
// renderer of screen, printer and PDF. A photo not among the decoded ones is decoded here.
void renderPage(QPainter& painter, const Page& page, double scale,
                const DecodedPhotos& decoded = {});
// The photo as drawn at this scale, never finer than print resolution.
QImage decodePhoto(const PhotoItem& photo, double scale);
// The page as a picture of the given width in pixels, on white.
QImage pagePicture(const Page& page, int widthPixels);
