// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The plain form's calculation, in the browser's own number formatting:
// what the page would cost with no WebAssembly at all. Close to the
// program's rules, not the same; it is measured, never tested.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const entries = { income: $('txtIncome'), mortgage: $('txtMortAmt'), expenses: $('TxtExpenses') };
  const box = $('box');
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en-US';
  const parts = new Intl.NumberFormat(language).formatToParts(12345.6);
  const symbol = (type, fallback) => (parts.find((p) => p.type === type) || { value: fallback }).value;
  const group = symbol('group', ',');
  const decimal = symbol('decimal', '.');
  // A few regions' currencies; the rest show dollars.
  const currencies = { US: 'USD', CA: 'CAD', GB: 'GBP', DE: 'EUR', FR: 'EUR', ES: 'EUR', IT: 'EUR',
                       NL: 'EUR', AT: 'EUR', CH: 'CHF', JP: 'JPY', IN: 'INR', EG: 'EGP' };
  let region = 'US';
  try {
    region = new Intl.Locale(language).maximize().region || region;
  } catch { /* an odd language tag: dollars */ }
  const money = new Intl.NumberFormat(language, { style: 'currency', currency: currencies[region] || 'USD' });
  const percent = new Intl.NumberFormat(language, { minimumFractionDigits: 2, maximumFractionDigits: 2 });
  const state = { ready: false };
  let focusAfterBox = null;

  function read(text) {
    const plain = text.trim().split(group).join('').replace(decimal, '.');
    if (!/^[+-]?(\d+\.?\d*|\.\d+)$/.test(plain))
      return null;
    return Number(plain);
  }

  function showBox(title, prompt, focus) {
    $('boxTitle').textContent = title;
    $('boxPrompt').textContent = prompt;
    focusAfterBox = focus;
    box.showModal();
  }
  box.addEventListener('close', () => {
    if (focusAfterBox)
      focusAfterBox.focus();
    focusAfterBox = null;
  });
  $('boxOk').addEventListener('click', () => box.close());

  $('Command1').addEventListener('click', () => {
    const income = read(entries.income.value);
    if (income === null)
      return showBox('Missing Income', 'Please enter your monthly income', entries.income);
    const mortgage = read(entries.mortgage.value);
    if (mortgage === null)
      return showBox('Missing Mortgage', 'Please enter the mortgage amount', entries.mortgage);
    const expenses = read(entries.expenses.value);
    if (expenses === null)
      return showBox('Missing Expenses', 'Please enter your total monthly expenses', entries.expenses);
    const total = Math.fround(mortgage + expenses);
    if (!Number.isFinite(total))
      return showBox('Invalid Amount', 'The total debt is too large to calculate', entries.mortgage);
    if (income === 0)
      return showBox('Invalid Income', 'The monthly income must not be zero', entries.income);
    const ratio = total / income;
    $('lblTotalDebt').value = money.format(total);
    $('lblRatio').value = percent.format(ratio * 100) + '%';
    return showBox('Ratio', ratio < 0.361 ? 'Good, your debt to income ratio is below the desired goal'
      : 'Sorry, your debt to income ratio is too high.', null);
  });
  $('Command2').addEventListener('click', () => {
    for (const field of [...Object.values(entries), $('lblTotalDebt'), $('lblRatio')])
      field.value = '';
  });
  $('Command3').addEventListener('click', () => {
    $('calculator').remove();
    $('ended').hidden = false;
    $('ended').focus();
  });
  if (document.activeElement === document.body || !document.activeElement)
    entries.income.focus();

  // Nothing to wait for: the calculation is this script.
  state.ready = true;
  window.dtiPage = { state };
})();
