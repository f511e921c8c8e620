#pragma once
// The program's look: one light palette for every window, buttons with icons
// chosen by keywords of their captions.
#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;
class QAbstractButton;

namespace orlavo::visual {

// Palette colours.
inline const QColor CorFundoJanela{242, 244, 246};   // forms, tab sheets, group boxes
inline const QColor CorSuperficie{226, 231, 237};    // split view, mid-tone panels, button face
inline const QColor CorSuperficieEscura{32, 37, 44}; // dark panels
inline const QColor CorTexto{48, 51, 59};
inline const QColor CorCelulaFixa{232, 236, 240};    // grid headers

// Applies the look to a form and to every widget it contains, and installs the
// keyboard habits (shell/Teclado.h). A null form is ignored.
void AplicarVisualCRM(QWidget* form);

// Maps any colour into the palette.
QColor MapearCorPaleta(const QColor& cor);

// Upper-case caption without "&", accents and cedilla, trimmed.
QString NormalizarLegenda(const QString& legenda);

// The icon code (a code point of the icon font the design used) for a
// normalised caption, or 0 when no keyword matches.
char16_t IconeDaLegenda(const QString& legendaNormalizada);

// The icon drawn for an icon code (from the desktop's standard icons, since
// the design's icon font is not available here); null for an unknown code.
QIcon DesenharIcone(char16_t codigo);

// The button step of push and tool buttons (the design's bitmap and speed
// buttons): icon from the caption (or hint), glyph on the right for
// "AVANCAR"/"PROXIMO". Returns the code used, 0 when none; check boxes and
// radio buttons are left alone.
char16_t AplicarIconeBotao(QAbstractButton* botao);

// Shows the icon-font glyph `codigo` on a button as its icon, with no text
// (the glyph itself cannot be drawn here). A button whose text is one
// private-use character gets the same treatment from AplicarIconeBotao.
void DefinirGlifo(QAbstractButton* botao, char16_t codigo);

} // namespace orlavo::visual
