#pragma once

#include "displaylist.h"

#include <QImage>

class QPainter;

// Draws a captured page; scale is device pixels per thousandth of an inch. The one
// renderer of screen, printer and PDF.
void renderPage(QPainter& painter, const Page& page, double scale);
// The page as a picture of the given width in pixels, on white.
QImage pagePicture(const Page& page, int widthPixels);
