// balls.cpp - balls, flames and water droplets.
//
// Owns: the ball launch, the ball pass (rolling, ladders, bouncing, sinking,
// catching, going out, flames, contact, tutorial lines), the droplet pass
// (water hits), the flame pass (flicker, rise, contact) and the flame and
// droplet spawns.
// Needs: `game`, `fw`, AddScore, the game's own random stream
// (game.random) and the media layer's Sin.
#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/state.h"
#include "game/game_state.h"
#include "game/rules.h"
#include "media/media.h"

namespace {

constexpr int kHitsPerLevel = 50;  // a level goes up on the hit after this

float RndF(double a, double b) {
  return static_cast<float>(game.random.Rnd(a, b));
}

// Speed from the sheet frame: burning rolls at 2, going out stands still,
// extinguished rolls at 4.
int BallSpeed(const ll& ball) {
  if (ball.t <= 3) return 2;
  if (ball.t <= 10) return 0;
  return 4;
}

// Zero while the ball is not bouncing. Otherwise it is the height in pixels, up to 96, that DrawnY
// and the contact point lift the ball by; GridBall counts ball.j from 1 to 60 and then back to 0.
float Bounce(const ll& ball) {
  if (ball.j == 0) return 0.0f;
  return static_cast<float>(Sin(ball.j * 3.0)) * 96.0f;
}

// Worked example: at row 8 with no offsets and no bounce, 8*64 + 8 = 520.
int DrawnY(const ll& ball) {
  return static_cast<int>(
      static_cast<float>(ball.y * 64 + ball.oy + ball.of + 8) - Bounce(ball));
}

// Flames are pushed to the front of FlameList. d is the upper limit of the red tint FlamePass
// draws each frame, 180 to 255, and n is the sprite frame, 0 to 15.
void SpawnFlame(float x, float y) {
  ame flame;
  flame.x = x;
  flame.y = y;
  flame.size = RndF(16, 24);
  flame.alp = RndF(0.8, 1);
  flame.rot = RndF(0, 360);
  flame.rotgo = RndF(-2, 2);
  flame.d = game.random.Rand(180, 255);
  flame.n = game.random.Rand(0, 15);
  game.FlameList.push_front(flame);
}

// A ball with health 1 gives two flames a frame and health 2 gives one; health 3 or more gives
// none.
void SpawnGridFlames(const ll& ball) {
  for (int i = 0; i < 3 - ball.health; ++i) {
    const float x =
        static_cast<float>(ball.x * 64 + ball.ox - 24) + RndF(8, 52);
    const float y = static_cast<float>(ball.y * 64 + ball.oy) + RndF(16, 72);
    SpawnFlame(x, y);
  }
}

void SpawnTrailFlames(const ll& ball) {
  for (int i = 0; i < 3 - ball.health; ++i) {
    const float x = ball.shootx + RndF(8, 52) + 8.0f;
    const float y = ball.shooty + RndF(16, 72);
    SpawnFlame(x, y);
  }
}

// Droplet fields every spawn draws the same way.
void PushDroplet(ash drop) {
  drop.rot = static_cast<float>(game.random.Rand(1, 360));
  drop.rotgo = RndF(-4, 4);
  drop.n = game.random.Rand(0, 15);
  game.DropList.push_front(drop);
}

// The rest rules only run on an exact cell boundary, so a roll, climb, fall or bounce always
// finishes before a new one starts.
bool AtRest(const ll& ball) {
  return ball.ox == 0 && ball.oy == 0 && ball.j == 0 && ball.of == 0;
}

// The rules of a ball standing on a cell boundary, in their order.
void RestRules(ll& ball, int spd, FrameOutput& out) {
  const int below = game.tile(ball.y + 1, ball.x);
  // Too little floor under the ball starts a fall. If spd is 0 (a ball going out), of stays 0 and
  // nothing falls.
  if (game.solidity(ball.y + 1, ball.x) < 0.8f) ball.of = spd;

  // Only extinguished balls bounce, more often near the player.
  const int odds = std::abs(ball.x - game.playerCol) < 2 ? 6 : 12;
  // The range shrinks as Difficulty rises. Near the player it is Rand(0, 6) on Easy and Rand(0, 4)
  // on Hard.
  if (ball.t == 11 && game.random.Rand(0, odds - fw.Difficulty) == 1 &&
      ball.of == 0) {
    ball.j = 1;
    out.PlaySound(4);
  }

  if (game.tutorial == 0) {
    // The ball must have rolled since it last rested (o == 1), so it never takes two ladders in a
    // row. The row guards keep it between the top and bottom ball rows.
    if (below == kTileLadderFoot && ball.of == 0 &&
        game.random.Rand(0, 2) == 1 && ball.o == 1 && ball.j == 0 &&
        ball.y > 3) {
      ball.oy = -spd;
      ball.o = 0;
    }
    if (below == kTileLadderTop && ball.of == 0 &&
        game.random.Rand(0, 2) == 1 && ball.o == 1 && ball.j == 0 &&
        ball.y < 10) {
      // oy is 0 at rest, so this starts a descent of spd pixels.
      ball.oy += spd;
      ball.o = 0;
    }
  } else if (game.tutorial == 1) {
    // The tutorial ball only climbs, and only from the lowest ball row.
    if (below == kTileLadderFoot && ball.of == 0 &&
        game.random.Rand(0, 2) == 1 && ball.o == 1 && ball.j == 0 &&
        ball.y > 8) {
      ball.oy = -spd;
      ball.o = 0;
    }
  }

  // Column 1 and FieldColumns are the ends of travel. At either end the ball only waits for a new
  // direction.
  if (ball.x > 1 && ball.d == -1 && ball.of == 0 && ball.ox == 0 &&
      ball.oy == 0 && ball.j == 0) {
    ball.ox = -spd;
    ball.rot -= spd;
    ball.o = 1;
  }
  if (ball.x < game.FieldColumns && ball.d == 1 && ball.of == 0 &&
      ball.ox == 0 && ball.oy == 0 && ball.j == 0) {
    ball.ox = spd;
    ball.rot += spd;
    ball.o = 1;
  }

  // Now and then a new direction, left or right with even odds. A new
  // ball (d = 0) gets its first direction here, right unless drawn left.
  if (game.random.Rand(0, 8) == 1) ball.d = game.random.Rand(-2, 1);
  // Rand(-2, 1) can give -2, -1, 0 or 1. -2 is folded into -1 and 0 into 1, so both directions get
  // two of the four values.
  if (ball.d == 0) ball.d = 1;
  if (ball.d == -2) ball.d = -1;
}

// Rolling, climbing, falling and sinking; returns true when the ball is
// caught this frame.
bool Move(ll& ball, int spd, FrameOutput& out) {
  // Each offset grows away from zero by spd every frame until a whole step is done, then moves
  // into the cell position. At speed 2 a cell takes 32 frames.
  if (ball.ox > 0) {
    ball.ox += spd;
    ball.rot += spd;
    if (ball.ox >= 64) {
      ball.ox = 0;
      ball.x += 1;
    }
  } else if (ball.ox < 0) {
    ball.ox -= spd;
    ball.rot -= spd;
    if (ball.ox <= -64) {
      ball.ox = 0;
      ball.x -= 1;
    }
  }
  // Ladders and falls move 192 pixels, three rows, because ball rows lie three apart (LaunchBall
  // uses rows 8 and 11).
  if (ball.oy > 0) {
    ball.oy += spd;
    if (ball.oy >= 192) {
      ball.oy = 0;
      ball.y += 3;
    }
  } else if (ball.oy < 0) {
    ball.oy -= spd;
    if (ball.oy <= -192) {
      ball.oy = 0;
      ball.y -= 3;
    }
  }
  if (ball.of > 0) ball.of += spd;

  // The 64 pixels already fallen become oy = 64. The oy branch carries on from there to 192, so
  // the ball lands three rows down.
  if (ball.of >= 64 && ball.t < 11) {
    // Still burning: it drops through the cell to the ball row below.
    ball.of = 0;
    ball.oy = 64;
  }
  // of is held at 64, so the floor test is repeated every frame until the floor is solid enough to
  // catch the ball. The caller removes a caught ball.
  if (ball.of >= 64 && ball.t == 11) {
    ball.of = 64;
    if (game.meltCol == ball.x && game.meltRow == ball.y + 1) {
      game.meltCol = -1;
      game.meltRow = -1;
    }
    if (game.solidity(ball.y + 1, ball.x) > 0.2f) {
      AddScore(250, ball.x * 64 + ball.ox, DrawnY(ball) - 64, 120, 255, 255);
      game.tutorial = 0;
      out.PlaySound(1);
      return true;
    }
  }
  return false;
}

// Health 3 means the ball is going out. Every 6 frames it moves one sheet frame on, so from frame
// 2 it reaches 11 in about 54 frames, and health 4 then ends the count.
void GoOut(ll& ball, FrameOutput& out) {
  if (ball.health == 1) ball.t = 1;
  if (ball.health == 2) ball.t = 2;
  if (ball.health == 3) {
    if (game.hintStep == 1) game.hintStep = 2;
    ball.healthtick += 1;
    if (ball.healthtick >= 6) {
      ball.t += 1;
      ball.healthtick = 0;
      if (ball.t == 4) out.PlaySound(5);
    }
    if (ball.t == 11) ball.health = 4;
  }
}

void HurtPlayer(FrameOutput& out) {
  // Each hurting frame costs 1 health on Easy (Difficulty 0) and 3 on Hard (Difficulty 2).
  game.playerHealth -= fw.Difficulty + 1;
  out.PlaySound(7);
}

void TutorialLines(const ControlInput& in, FrameOutput& out) {
  if (game.tutorial <= 0) return;
  if (game.hintStep != 1 && game.hintStep != 2) return;
  const int x = fw.ScreenWidth / 2;
  // This draws the same lines again for every grid ball during tutorial steps 1 and 2.
  auto line = [&](int y, const std::string& text) {
    out.ResetDrawState();
    out.SetDrawColor(0, 255, 255, 1.0f);
    out.SetFont(fw.CommonFonts[8]);
    out.DrawTextAligned(x, y, text, 1, 1);
  };
  if (game.hintStep == 1) {
    line(672, "Extinguish the Flame");
    line(704, "(" + in.button1Name + " + Left/Right)");
  } else {
    line(672, "Melt the Floor to");
    line(704, "Catch the Ball");
    line(736, "(" + in.button2Name + " + Left/Right)");
  }
  out.SetDrawColor(255, 255, 255, 1.0f);
}

// One ball on its grid cell; returns true when it was caught.
bool GridBall(ll& ball, const ControlInput& in, FrameOutput& out) {
  // While bouncing, the ball tips by 12 degrees per bounce step toward its direction of travel.
  out.SetDrawRotation(static_cast<float>(ball.rot + ball.j * 12 * ball.d));
  out.DrawSprite(game.images.balls, ball.x * 64 - 32 + ball.ox, DrawnY(ball),
                 ball.t, kMainSprites);

  const int spd = BallSpeed(ball);
  if (ball.j > 0) {
    ball.j += 1;
    if (ball.j > 60) ball.j = 0;
  }

  // The rest rules run before Move, so an offset they start already advances in the same frame.
  if (AtRest(ball)) RestRules(ball, spd, out);

  const bool caught = Move(ball, spd, out);
  GoOut(ball, out);
  if (ball.t < 3) SpawnGridFlames(ball);

  // The contact point sits 32 pixels to the right of the drawn sprite and 32 pixels lower. The
  // player is hurt on every frame the two stay within 32 pixels on both axes.
  const float contactX = static_cast<float>(ball.x * 64 + ball.ox);
  const float contactY =
      static_cast<float>(ball.y * 64 + ball.oy + ball.of + 40) - Bounce(ball);
  const float playerX = static_cast<float>(game.playerCol * 64 + game.stepX);
  const float playerY = static_cast<float>(game.playerRow * 64 + game.stepY);
  if (std::fabs(contactX - playerX) < 32 && std::fabs(contactY - playerY) < 32)
    HurtPlayer(out);

  TutorialLines(in, out);
  return caught;
}

// A ball flying in from below the screen towards its cell.
void FlyingBall(ll& ball, FrameOutput& out) {
  out.DrawSprite(game.images.balls, static_cast<int>(ball.shootx - 16),
                 static_cast<int>(ball.shooty - 8), ball.t, kMainSprites);
  const float tx = static_cast<float>(ball.x * 64 - 32 + ball.ox);
  const float ty =
      static_cast<float>(ball.y * 64 + ball.oy + ball.of + 8) - Bounce(ball);
  // Each frame the ball covers 1/shoot of the distance left, and shoot counts down from 48.
  ball.shootx -= (ball.shootx - tx) / static_cast<float>(ball.shoot);
  ball.shooty -= (ball.shooty - ty) / static_cast<float>(ball.shoot);
  ball.shoot -= 1;
  const bool far =
      std::fabs(ball.shootx - tx) > 8 || std::fabs(ball.shooty - ty) > 8;
  // Still more than 8 pixels away, shoot is held at 3, so the ball keeps closing a third of the
  // gap. Within 8 pixels on both axes, shoot 0 makes it a grid ball.
  if (far && ball.shoot < 3) ball.shoot = 3;
  if (std::fabs(ball.shootx - tx) < 8 && std::fabs(ball.shooty - ty) < 8)
    ball.shoot = 0;
  SpawnTrailFlames(ball);
}

}  // namespace

void LaunchBall() {
  ll ball;
  ball.x = game.random.Rand(2, game.FieldColumns - 1);
  // 3*3-1 or 3*4-1 gives row 8 or row 11. Tutorial balls always use row 8.
  ball.y = 3 * game.random.Rand(3, 4) - 1;
  if (game.tutorial > 0) ball.y = 8;
  // The ball starts 150 pixels below a random point on the screen's bottom edge and flies in over
  // the frames that follow.
  ball.shootx = static_cast<float>(game.random.Rand(0, fw.ScreenWidth));
  ball.shooty = static_cast<float>(fw.ScreenHeight + 150);
  ball.shoot = 48;
  game.BallList.push_back(ball);
}

void BallPass(const ControlInput& in, FrameOutput& out) {
  bool anyCaught = false;
  // Caught balls are flagged by index during the loop and removed afterwards, because erasing
  // during the loop would leave the indices wrong.
  std::vector<char> caught(game.BallList.size(), 0);
  for (std::size_t i = 0; i < game.BallList.size(); ++i) {
    ll& ball = game.BallList[i];
    game.ballsSeen = 1;
    if (ball.shoot == 0) {
      if (GridBall(ball, in, out)) caught[i] = 1, anyCaught = true;
    } else if (ball.shoot > 0) {
      FlyingBall(ball, out);
    }
  }
  if (!anyCaught) return;
  std::size_t k = 0;
  // std::erase_if visits the elements in order, once each, so counter k matches each ball to its
  // flag.
  std::erase_if(game.BallList, [&](const ll&) { return caught[k++] != 0; });
}

void DropletPass(FrameOutput& out) {
  game.DropList.walk([&](ash& drop) {
    // The scale, rotation and colour are set from the previous frame's values. The sprite is drawn
    // after the update below.
    out.SetDrawScale(drop.size / 64.0f, drop.size / 64.0f);
    out.SetDrawRotation(drop.rot);
    out.SetDrawColor(50, 180, 255, drop.alp);
    if (drop.size < 12) drop.size = 12;
    drop.rot += drop.rotgo;
    drop.size += 0.1f;
    // Alpha falls by 0.02 each frame, so a droplet that starts at 1 fades out in about 50 frames.
    // Size grows by 0.6 each frame.
    drop.alp -= 0.02f;
    drop.y += drop.gy;
    drop.gy += 0.2f;
    drop.x += drop.gx;
    drop.size += 0.5f;
    const float half = 32.0f * drop.size / 64.0f;
    out.DrawSprite(game.images.splash, static_cast<int>(drop.x - half),
                   static_cast<int>(drop.y - half), drop.n, kGlowPasses);
    if (drop.alp > 0.1f) {
      // Every ball is tested, so one droplet can wet overlapping balls.
      for (ll& ball : game.BallList) {
        const float bx = static_cast<float>(ball.x * 64 + ball.ox);
        const float by = static_cast<float>(ball.y * 64 + ball.oy);
        // Only burning balls (health below 3) are wetted. Once a ball has taken more than
        // kHitsPerLevel hits its health rises by one, and from health 3 it goes out.
        if (std::fabs(drop.x - bx) < 32 && std::fabs(drop.y - by) < 32 &&
            ball.health < 3) {
          // An alpha of -1 stops this droplet testing again and removes it. The sweep comes after
          // the walk so the walk is not disturbed.
          drop.alp = -1;
          ball.healthtick += 1;
          if (game.random.Rand(0, 4) == 1) {
            AddScore(5, static_cast<int>(drop.x), static_cast<int>(drop.y - 48),
                     180, 255, 180);
          }
          if (ball.healthtick > kHitsPerLevel) {
            ball.healthtick = 0;
            ball.health += 1;
          }
        }
      }
    }
  });
  game.DropList.remove_if([](const ash& drop) { return drop.alp <= 0; });
}

void FlamePass(FrameOutput& out) {
  const int playerX = game.playerCol * 64 + game.stepX;
  const int playerY = game.playerRow * 64 + game.stepY;
  game.FlameList.walk([&](ame& flame) {
    out.SetDrawScale(flame.size / 64.0f, flame.size / 64.0f);
    out.SetDrawRotation(flame.rot);
    // A new tint every frame makes the flame flicker.
    const int red = game.random.Rand(180, flame.d);
    const int green = game.random.Rand(150, flame.d - 20);
    out.SetDrawColor(static_cast<float>(red), static_cast<float>(green), 50,
                     flame.alp);
    flame.rot += flame.rotgo;
    flame.size += 0.1f;
    flame.alp -= 0.02f;
    flame.y -= RndF(0.5, 2);
    flame.x += RndF(0.1, 0.3);
    flame.size += 0.5f;
    const float half = 32.0f * flame.size / 64.0f;
    const int fx = static_cast<int>(flame.x - half);
    const int fy = static_cast<int>(flame.y - half);
    out.DrawSprite(game.images.flame, fx, fy, flame.n, kParticles);
    // This tests the sprite's corner, not its centre, against the player. An alpha of -1 makes
    // sure each flame hurts only once.
    if (std::abs(fx - playerX) < 24 && std::abs(fy - playerY) < 32 &&
        flame.alp > 0.2f) {
      flame.alp = -1;
      HurtPlayer(out);
    }
  });
  game.FlameList.remove_if([](const ame& flame) { return flame.alp <= 0; });
}

void SpawnSprayDroplets(int direction) {
  for (int i = 0; i < 3; ++i) {
    ash drop;
    drop.x =
        static_cast<float>(game.playerCol * 64 + game.stepX + 20 * direction);
    drop.y = static_cast<float>(game.playerRow * 64 + game.stepY + 30);
    drop.gx = static_cast<float>(direction) * RndF(1, 6);
    drop.gy = RndF(-0.5, 1);
    drop.alp = 1.0f;
    PushDroplet(drop);
  }
}

void SpawnPickupArrivalDroplets() {
  // Each of the 33 columns across the pickup gets a droplet on a coin flip. The droplets are
  // thrown upward, since gy is negative.
  for (int i = 16; i <= 48; ++i) {
    if (game.random.Rand(0, 1) != 1) continue;
    ash drop;
    drop.x = static_cast<float>(game.pickupCol * 64 - 32 + i);
    drop.y = static_cast<float>(game.pickupRow * 64 + 22);
    drop.gx = RndF(-2, 2);
    drop.gy = RndF(-4, -0.4);
    drop.alp = 0.6f;
    PushDroplet(drop);
  }
}

void SpawnPickupTakenDroplets() {
  for (int i = 1; i <= 12; ++i) {
    ash drop;
    drop.x = static_cast<float>(game.playerCol * 64);
    // Integer division stacks the 12 droplets from 0 to 6 pixels down in one column. They rise at
    // 4 pixels per frame before gravity turns them.
    drop.y = static_cast<float>(game.playerRow * 64 + 70 + i / 2);
    drop.gx = 0;
    drop.gy = -4;
    drop.alp = 0.3f;
    PushDroplet(drop);
  }
}
