#pragma once
// A screen embedded in a work area lays itself out in the room it gets: it
// keeps the size it was made with where that fits, is shrunk to the room
// down to the minimum its layout needs, and only a screen that cannot shrink
// into the room (its laid-out minimum, or its fixed design without a layout,
// exceeds it) is shown inside a scroll area filling the room.
#include <QRect>
#include <QSize>
#include <QWidget>

namespace orlavo::telas {

// The smallest size `tela` can be shown at without cutting anything: the
// minimum of its layout (and its own minimum size); a screen placed by fixed
// geometry cannot shrink below where its widgets end.
QSize MinimoDaTela(const QWidget* tela);

// Places `tela` in `painel` inside `espaco` (panel coordinates): at the
// room's top-left corner with its own size bounded by the room, or, when it
// cannot shrink into the room, inside a scroll area of the room's size. The
// scroll area follows the screen: it is shown and hidden with it and goes
// when the screen goes. A title bar heading the screen's layout (a widget
// named "Panel0") is kept above the scroll area, in a frame holding both.
// Returns the widget placed in the panel (the screen, its scroll area or that
// frame). The screen is shown. In a panel not shown yet (whose
// size is not known) the screen only goes to the room's corner.
QWidget* Acomodar(QWidget* tela, QWidget* painel, const QRect& espaco);

// Places `tela` filling `painel` as Acomodar does, and keeps it filling the
// panel while the panel changes size.
QWidget* AcomodarPreenchendo(QWidget* tela, QWidget* painel);

// The size `tela` takes in a room of `espaco`: its own size (its size hint
// when it was never sized) bounded by the room, never below its minimum.
QSize TamanhoNoEspaco(const QWidget* tela, const QSize& espaco);

// `conteudo` inside a borderless scroll area (a child of `pai`) that gives
// it the room there is and scrolls only when it cannot shrink into it.
QWidget* EmRolagem(QWidget* conteudo, QWidget* pai);

// The scroll area `tela` was placed in by Acomodar, if any.
QWidget* RolagemDe(const QWidget* tela);

} // namespace orlavo::telas
