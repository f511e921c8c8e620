#pragma once
// Borderless windows move by their title strip: dragging the strip (or any
// widget given) with the left button moves the window it belongs to.
class QWidget;

namespace orlavo::shell {

// Makes `alca` a handle that moves `janela` when dragged; the handle keeps
// the filter for its lifetime.
void ArrastarPor(QWidget* alca, QWidget* janela);

} // namespace orlavo::shell
