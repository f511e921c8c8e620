#pragma once
// A small window whose contents are narrower than its caption: its layout is
// made wide enough for the title bar to show the whole caption.
class QWidget;

namespace orlavo::shell {

// The width the title bar needs for the window's caption: the caption in the
// title font, with room for the window's icon and its three buttons.
int LarguraDoTitulo(const QWidget* janela);

// Gives the window's layout at least LarguraDoTitulo() of width, so that its
// size hint and minimum size (and the size it opens with) show the caption.
// Calling it again after the caption changed updates the width. A window
// without a layout is left alone.
void AcomodarTitulo(QWidget* janela);

} // namespace orlavo::shell
