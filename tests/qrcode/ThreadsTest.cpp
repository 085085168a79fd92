// SPDX-License-Identifier: MIT
// Encode on several threads at once, as tavolux-cli's batch runs it: each thread keeps its own
// scratch buffers (thread_local) and all of them share the templates built on first use. Every
// symbol made while the other threads encode other texts must be the very symbol that the same
// text gives on one thread alone. The threads start together before anything was encoded in the
// process, so that they also race to build the templates; scripts/test.sh runs this test under
// ThreadSanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "qrcode/Encode.h"
#include "tests/support/RandomText.h"

namespace qrcode {
namespace {

using tavolux::test::AppendCharacter;
using tavolux::test::DescribeText;
using tavolux::test::TKind;
using tavolux::test::TRandom;
using tavolux::test::Uniform;

struct TJob {
  std::u16string Text;
  TEncodeSettings Settings;
};

// Texts of every kind of character, short and long, under every kind of symbol, its levels, one
// mode or the optimal split, and Shift JIS (Kanji) or the automatic option; many too long for the
// kind, whose failures must agree as well.
std::vector<TJob> Jobs() {
  TRandom R(20261216);
  // Kanji of JIS X 0208 and kana, for Kanji mode under Shift JIS.
  const std::u16string Japanese = u"漢字日本語点茗東京大阪ひらがなカタカナ";
  const struct {
    TSymbolKind Kind;
    std::vector<int> Levels;
    int MaxLength;
  } Kinds[] = {
      {TSymbolKind::skQR, {LEVEL_L, LEVEL_M, LEVEL_Q, LEVEL_H}, 1200},
      {TSymbolKind::skMicroQR, {LEVEL_NONE, LEVEL_L, LEVEL_M, LEVEL_Q}, 40},
      {TSymbolKind::skRMQR, {LEVEL_M, LEVEL_H}, 400},
  };
  std::vector<TJob> Out;
  for (const auto& K : Kinds) {
    for (int I = 0; I < 48; ++I) {
      TJob Job;
      Job.Settings.Kind = K.Kind;
      Job.Settings.Level = K.Levels[static_cast<std::size_t>(I) % K.Levels.size()];
      Job.Settings.Segmentation = I % 3 == 0 ? TSegmentation::sgOptimal : TSegmentation::sgSingle;
      const int Length = Uniform(R, 1, Uniform(R, 0, 3) == 0 ? K.MaxLength : K.MaxLength / 8 + 1);
      if (I % 4 == 1) {
        Job.Settings.Encoding = TQRCodeEncoding::qrShiftJIS;
        for (int C = 0; C < Length; ++C) {
          Job.Text += Uniform(R, 0, 4) == 0 ? static_cast<char16_t>(u'0' + Uniform(R, 0, 9))
                                            : Japanese[static_cast<std::size_t>(Uniform(
                                                  R, 0, static_cast<int>(Japanese.size()) - 1))];
        }
      } else {
        // Mostly one kind of character, with some of another, as in real texts.
        const TKind Main = static_cast<TKind>(I % static_cast<int>(TKind::Pairs));
        while (static_cast<int>(Job.Text.size()) < Length) {
          AppendCharacter(R, Uniform(R, 0, 9) == 0 ? tavolux::test::AnyKind(R) : Main, Job.Text);
        }
      }
      Out.push_back(std::move(Job));
    }
  }
  return Out;
}

std::string Describe(const TJob& Job) {
  return "kind " + std::to_string(static_cast<int>(Job.Settings.Kind)) + " level " +
         std::to_string(Job.Settings.Level) + " encoding " +
         std::to_string(static_cast<int>(Job.Settings.Encoding)) + " segmentation " +
         std::to_string(static_cast<int>(Job.Settings.Segmentation)) + ", text of " +
         DescribeText(Job.Text);
}

// Everything that a caller reads of a result.
void ExpectSame(const TEncodeResult& Threaded, const TEncodeResult& Alone, const TJob& Job) {
  EXPECT_EQ(Threaded.Failure, Alone.Failure) << Describe(Job);
  EXPECT_EQ(Threaded.VersionName, Alone.VersionName) << Describe(Job);
  EXPECT_EQ(Threaded.Level, Alone.Level) << Describe(Job);
  EXPECT_EQ(Threaded.Mask, Alone.Mask) << Describe(Job);
  EXPECT_EQ(Threaded.Width, Alone.Width) << Describe(Job);
  EXPECT_EQ(Threaded.Height, Alone.Height) << Describe(Job);
  EXPECT_TRUE(Threaded.Modules == Alone.Modules) << "other modules: " << Describe(Job);
  ASSERT_EQ(Threaded.Segments.size(), Alone.Segments.size()) << Describe(Job);
  for (std::size_t S = 0; S < Alone.Segments.size(); ++S) {
    EXPECT_EQ(Threaded.Segments[S].Mode, Alone.Segments[S].Mode) << Describe(Job);
    EXPECT_EQ(Threaded.Segments[S].Chars, Alone.Segments[S].Chars) << Describe(Job);
    EXPECT_EQ(Threaded.Segments[S].Bits, Alone.Segments[S].Bits) << Describe(Job);
  }
  EXPECT_EQ(Threaded.DataBits, Alone.DataBits) << Describe(Job);
  EXPECT_EQ(Threaded.Used, Alone.Used) << Describe(Job);
  EXPECT_EQ(Threaded.MostThatFits, Alone.MostThatFits) << Describe(Job);
}

TEST(EncodeOnThreads, EachSymbolIsTheOneItsTextGivesOnOneThread) {
  const std::vector<TJob> All = Jobs();
  constexpr int THREADS = 4;
  // Each thread takes every job, starting at its own place in the list, so that at any moment
  // the threads encode different kinds and sizes over their own scratch buffers.
  std::vector<std::vector<TEncodeResult>> Results(THREADS);
  std::atomic<int> Ready = 0;
  std::vector<std::thread> Threads;
  for (int T = 0; T < THREADS; ++T) {
    Threads.emplace_back([&, T] {
      auto& Mine = Results[static_cast<std::size_t>(T)];
      Mine.resize(All.size());
      // All start at once, so that the first encodes of the process meet.
      Ready.fetch_add(1);
      while (Ready.load() < THREADS) {
        std::this_thread::yield();
      }
      for (std::size_t N = 0; N < All.size(); ++N) {
        const std::size_t J = (N + static_cast<std::size_t>(T) * All.size() / THREADS) % All.size();
        Mine[J] = Encode(All[J].Text, All[J].Settings);
      }
    });
  }
  for (auto& Thread : Threads) {
    Thread.join();
  }
  int Made = 0;
  for (std::size_t J = 0; J < All.size(); ++J) {
    const TEncodeResult Alone = Encode(All[J].Text, All[J].Settings);
    Made += Alone.Ok() ? 1 : 0;
    for (int T = 0; T < THREADS; ++T) {
      ExpectSame(Results[static_cast<std::size_t>(T)][J], Alone, All[J]);
    }
  }
  // The table must mostly make symbols, or it would test little.
  EXPECT_GT(Made, static_cast<int>(All.size()) / 2);
}

}  // namespace
}  // namespace qrcode
