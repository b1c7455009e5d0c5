#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"

namespace game_tests {

// Gives a test its own store file in a fresh temporary folder and a manual clock, and puts
// the previous store back afterwards. Make it after any TestWorld: a world installs an
// in-memory store of its own.
class StoreSandbox {
 public:
  StoreSandbox() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "store";
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("platformer-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    previous_ = engine::Store::Install(engine::Store::Open(dir_));
    engine::Clock::SetManual(*engine::Clock::ParseLocal("2026-12-22T18:15:11"));
    engine::Log::Clear();
  }
  ~StoreSandbox() {
    engine::Store::Install(std::move(previous_));
    engine::Clock::UseSystem();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  engine::Store& Store() { return engine::Store::Get(); }
  const std::filesystem::path& Dir() const { return dir_; }
  // Closes the store file and opens it again, as a restart of the game would.
  void Reopen() {
    engine::Store::Install(nullptr);
    engine::Store::Install(engine::Store::Open(dir_));
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Store> previous_;
};

}  // namespace game_tests
