#pragma once
// Runs a test binary's start-up registrations once, before its first test, as
// the program does at start (the slip component's banks and web-service
// layer, for the binaries that link them). One file of the test folder holds
//
//   const bool gRegistrado = orlavo::test::RegistrarAntesDosTestes([] { RegistrarBancos(); });
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace orlavo::test {

class AmbienteRegistro final : public ::testing::Environment {
public:
    explicit AmbienteRegistro(std::function<void()> registrar) : registrar_(std::move(registrar)) {}
    void SetUp() override { registrar_(); }

private:
    std::function<void()> registrar_;
};

inline bool RegistrarAntesDosTestes(std::function<void()> registrar)
{
    ::testing::AddGlobalTestEnvironment(new AmbienteRegistro(std::move(registrar)));
    return true;
}

} // namespace orlavo::test
