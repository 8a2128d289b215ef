// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the browser test scripts share to run their cases: each case by
// name, passed or failed with its stack, what a browser cannot be asked
// to do, the closing count, and a wait for what a browser does in its own
// time.
export const tally = { passed: 0, failed: 0, cannot: 0 };

export async function test(name, body) {
  try {
    await body();
    tally.passed++;
    console.log(`PASS ${name}`);
  } catch (e) {
    tally.failed++;
    console.log(`FAIL ${name}\n  ${e.stack}`);
  }
}

// What a browser cannot be asked to do is said, never left out unseen.
export function notIn(kind, name, why) {
  tally.cannot++;
  console.log(`NOT IN ${kind.toUpperCase()} ${name}: ${why}`);
}

// Until check passes, or the seconds have gone by.
export async function until(check, what, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      return await check();
    } catch (e) {
      if (Date.now() > deadline)
        throw new Error(`${what}: ${e.message}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The closing line, and the exit status: 1 if any case failed.
export function finish() {
  const cannot = tally.cannot ? `, ${tally.cannot} named as not possible in a browser` : '';
  console.log(`${tally.passed} passed, ${tally.failed} failed${cannot}`);
  process.exit(tally.failed ? 1 : 0);
}
