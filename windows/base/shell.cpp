/*
 * Holds the global shell pointer and measures the primary screen for callers.
 */
#include "windows/base/shell.h"
#include <QGuiApplication>
#include <QScreen>

TShell* Form1 = nullptr;

QSize GetScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}
