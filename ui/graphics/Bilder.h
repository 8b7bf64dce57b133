// The program's pictures: icons by their freedesktop names from the icon theme the program
// names itself, so they look the same whatever theme the desktop has chosen. Without the
// theme the pictures stay empty and the windows show their texts alone.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace bilder {

// The picture of that name, `seite` pixels square in the window, drawn for a screen of device
// pixel ratio `verhaeltnis`: an image of `seite` times that many pixels each way, which carries
// the ratio. It is the theme's smallest drawing that is at least that large made smaller, or
// its largest made larger.
QPixmap Bild(const QString& name, int seite, qreal verhaeltnis = 1);

// The picture of a glyph button: the theme's scalable one-colour drawing of that name (the
// file "<name>-symbolic.svg"), drawn anew at every size and device pixel ratio the button
// shows it in, so it is sharp on any screen; empty without that drawing.
QIcon Knopfbild(const QString& name);

// The program's own picture, `seite` pixels square, drawn as Bild draws.
QPixmap Programmbild(int seite, qreal verhaeltnis = 1);

// The program's picture as the windows' icon: every drawing the theme has of it, so the
// title bars and task bars take the size they show.
QIcon Programmsymbol();

}  // namespace bilder
