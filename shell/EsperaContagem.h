#pragma once
// The please-wait window of a long run shows how much is done.

namespace orlavo::shell {

// Writes the count of rows done into the open please-wait window (nothing
// when none is open) and lets pending window messages run once.
void ContarNaMensagemEspera(int feitos);

} // namespace orlavo::shell
