// A host for the window driver that has no window system under it: tests
// send it window messages (with the keys held at the time), and it records
// what the driver asked of it. Its window thread is the driver's, as with
// the real host; the test thread plays the program.
#ifndef TESTS_FAKE_HOST_H
#define TESTS_FAKE_HOST_H

#include "host/host.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class FakeHost final : public rir::win::Host {
  public:
    struct Shown {
        int x, y, width, height, scale;
    };

    // What the test decides.
    int screen_width = 1280, screen_height = 1024;
    bool display = true;
    bool answer_yes = false;
    bool mouse = true;
    int refresh = 0;
    // Runs on the window thread as the question is asked, before the answer.
    std::function<void()> before_answer;

    // Queues a message for the window thread, with these virtual keys held.
    void send(rir::win::Message msg, const std::vector<std::uint32_t> &held = {}) {
        std::lock_guard lock(mutex_);
        inbox_.push_back({msg, std::set<std::uint32_t>(held.begin(), held.end())});
        ++sent_;
        changed_.notify_all();
    }

    // Waits until cond holds, at most 10 s; cond may use the records below.
    bool wait_for(const std::function<bool()> &cond) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (cond()) return true;
            std::unique_lock lock(mutex_);
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) break;
        }
        return cond();
    }
    // Waits until the window thread has handled every message sent so far.
    bool wait_idle() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [this] { return handled_ == sent_; });
    }

    // Records, read under the lock through these.
    std::vector<rir::win::Rect> invalidated() {
        std::lock_guard lock(mutex_);
        return invalidated_;
    }
    std::vector<std::pair<int, int>> shown_pixels() {
        std::lock_guard lock(mutex_);
        return pixels_;
    }
    void forget_drawing() {
        std::lock_guard lock(mutex_);
        invalidated_.clear();
        pixels_.clear();
    }
    std::vector<Shown> shows() {
        std::lock_guard lock(mutex_);
        return shows_;
    }
    int hides() {
        std::lock_guard lock(mutex_);
        return hides_;
    }
    int questions() {
        std::lock_guard lock(mutex_);
        return questions_;
    }
    std::array<int, 3> color(int index) {
        std::lock_guard lock(mutex_);
        return palette_[index];
    }
    int paints() {
        std::lock_guard lock(mutex_);
        return paints_;
    }

    bool register_class() override { return display; }
    void screen_size(int &w, int &h) override {
        w = screen_width;
        h = screen_height;
    }
    bool mouse_present() override { return mouse; }
    int refresh_rate() override { return refresh; }

    bool create_window(const char *title) override {
        std::lock_guard lock(mutex_);
        title_ = title;
        quit_ = false;
        return true;
    }
    bool get_message(rir::win::Message &msg) override {
        std::unique_lock lock(mutex_);
        if (got_) ++handled_;
        got_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return quit_ || !inbox_.empty(); });
        if (quit_) return false;
        msg = inbox_.front().msg;
        held_ = inbox_.front().held;
        inbox_.pop_front();
        got_ = true;
        return true;
    }
    bool key_down(std::uint32_t vk) override {
        std::lock_guard lock(mutex_);
        return held_.count(vk) != 0;
    }
    void post_quit() override {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    void destroy_window() override {}
    void end_thread() override {
        std::lock_guard lock(mutex_);
        if (got_) ++handled_;
        got_ = false;
        changed_.notify_all();
    }
    void set_color(int index, int r, int g, int b) override {
        std::lock_guard lock(mutex_);
        palette_[index] = {r, g, b};
        changed_.notify_all();
    }
    void paint() override {
        std::lock_guard lock(mutex_);
        ++paints_;
    }
    bool ask_yes_no(const char *text, const char *title) override {
        if (before_answer) before_answer();
        std::lock_guard lock(mutex_);
        ++questions_;
        EXPECT_STREQ(text, "This will abort the program\nare you sure?");
        EXPECT_STREQ(title, "Abort");
        return answer_yes;
    }
    [[noreturn]] void exit_process(int status) override { std::_Exit(status); }

    void post_message(const rir::win::Message &msg) override { send(msg); }
    void show_window(int x, int y, int w, int h, int scale) override {
        std::lock_guard lock(mutex_);
        shows_.push_back({x, y, w, h, scale});
    }
    void hide_window() override {
        std::lock_guard lock(mutex_);
        ++hides_;
    }
    char *create_bitmap(int, int h, int, int pitch) override {
        // Not black: the driver is to clear it.
        bitmap_.assign(static_cast<size_t>(pitch) * h, '\x55');
        return bitmap_.data();
    }
    void delete_bitmap() override { bitmap_.clear(); }
    void invalidate(const rir::win::Rect &r) override {
        std::lock_guard lock(mutex_);
        invalidated_.push_back(r);
        // A paint follows an invalidation, as the real host does it.
        inbox_.push_back({{15, 0, 0}, {}});
        ++sent_;
        changed_.notify_all();
    }
    void show_pixel(int x, int y) override {
        std::lock_guard lock(mutex_);
        pixels_.emplace_back(x, y);
    }
    void move_pointer(int, int) override {}

  private:
    struct Inbound {
        rir::win::Message msg;
        std::set<std::uint32_t> held;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Inbound> inbox_;
    std::set<std::uint32_t> held_;
    long sent_ = 0, handled_ = 0;
    bool got_ = false, quit_ = false;
    std::string title_;
    std::vector<rir::win::Rect> invalidated_;
    std::vector<std::pair<int, int>> pixels_;
    std::vector<Shown> shows_;
    int hides_ = 0, questions_ = 0, paints_ = 0;
    std::array<std::array<int, 3>, 256> palette_{};
    std::vector<char> bitmap_;
};

#endif
