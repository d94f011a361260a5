// objects.h - the game's small records and the list type they live in.
//
// Owns: the ball (`ll`), flame (`ame`), droplet (`ash`) and score pop-up
// (`ore`) records, and FrontList, the container for the particle lists that
// grow at their front.
// Needs: the standard library only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// A ball in play.
struct ll {
  int x = 0;           // column 1..FieldColumns
  int y = 0;           // ball row (2, 5, 8, 11)
  int ox = 0;          // pixels into a one-cell roll step
  int oy = 0;          // pixels into a three-row move (ladder or fall)
  int rot = 0;         // rolling angle, degrees
  int of = 0;          // pixels sunk into a melted floor cell, 0..64
  int health = 0;      // 0 burning .. 3 going out, 4 extinguished
  int healthtick = 0;  // water hits towards the next level / going-out clock
  int t = 0;           // sheet frame and state: 0-2 burning, 3-10, 11 out
  int o = 0;           // 1 once a roll step started; gates ladders
  int j = 0;           // bounce phase, 0 none, 1..60
  int d = 0;           // rolling direction -1 / 1 (0 when new)
  float shootx = 0;    // fly-in position
  float shooty = 0;
  int shoot = 0;  // fly-in frames left, 0 = on the grid
};

// A flame particle.
struct ame {
  float x = 0, y = 0;  // centre
  float alp = 0;
  float size = 0;
  float rot = 0, rotgo = 0;
  int n = 0;  // sheet frame 0-15
  int d = 0;  // tint ceiling 180-255
};

// A water droplet.
struct ash {
  float x = 0, y = 0;    // centre
  float gx = 0, gy = 0;  // velocity, pixels per frame
  float alp = 0;
  float size = 0;
  float rot = 0, rotgo = 0;
  int n = 0;  // sheet frame 0-15
  int d = 0;  // unused
};

// A rising score number.
struct ore {
  int n = 0;
  float x = 0, y = 0;
  int t = 0;  // frames left
  int r = 0, g = 0, b = 0;
};

// A list whose new elements go in at the front and which is walked front to
// back. Stored back to front in a vector so both are cheap: the list's front
// is the vector's back. Removal keeps the order of the survivors.
template <class T>
class FrontList {
 public:
  void push_front(const T& item) { items_.push_back(item); }
  void clear() { items_.clear(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // k-th element counted from the front.
  T& at(std::size_t k) { return items_[items_.size() - 1 - k]; }
  const T& at(std::size_t k) const { return items_[items_.size() - 1 - k]; }

  // Visits every element front to back.
  template <class Fn>
  void walk(Fn&& fn) {
    for (std::size_t i = items_.size(); i-- > 0;) fn(items_[i]);
  }
  template <class Pred>
  void remove_if(Pred&& dead) {
    std::erase_if(items_, dead);
  }
  void reserve(std::size_t n) { items_.reserve(n); }

 private:
  std::vector<T> items_;
};
