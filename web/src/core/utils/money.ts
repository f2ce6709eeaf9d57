// Rupee amounts as the shop reads them: the Indian currency format and amounts in words.

const inrFormat = new Intl.NumberFormat('en-IN', {
  style: 'currency',
  currency: 'INR',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

export function formatCurrency(amount: number | string | null | undefined): string {
  const n = typeof amount === 'string' ? (amount.trim() === '' ? 0 : Number(amount)) : Number(amount ?? 0);
  // Amounts that round to zero paise print as plain zero, never "-₹0.00".
  if (!Number.isFinite(n) || Math.abs(n) < 0.005) return inrFormat.format(0);
  return inrFormat.format(n);
}

const ONES = [
  '', 'One', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten',
  'Eleven', 'Twelve', 'Thirteen', 'Fourteen', 'Fifteen', 'Sixteen', 'Seventeen', 'Eighteen', 'Nineteen',
];
const TENS = ['', '', 'Twenty', 'Thirty', 'Forty', 'Fifty', 'Sixty', 'Seventy', 'Eighty', 'Ninety'];

function twoDigits(n: number): string {
  if (n < 20) return ONES[n];
  const units = n % 10;
  return TENS[Math.floor(n / 10)] + (units ? ` ${ONES[units]}` : '');
}

/** Words of a whole number below 100 crore, each group followed by a space ("Ten Lakh Five Thousand "). */
function groupWords(n: number, afterHigher = false): string {
  const digits = String(n).padStart(9, '0');
  const crore = Number(digits.slice(0, 2));
  const lakh = Number(digits.slice(2, 4));
  const thousand = Number(digits.slice(4, 6));
  const hundred = Number(digits.slice(6, 7));
  const rest = Number(digits.slice(7, 9));
  let text = '';
  if (crore) text += `${twoDigits(crore)} Crore `;
  if (lakh) text += `${twoDigits(lakh)} Lakh `;
  if (thousand) text += `${twoDigits(thousand)} Thousand `;
  if (hundred) text += `${ONES[hundred]} Hundred `;
  if (rest) text += `${afterHigher || text ? 'and ' : ''}${twoDigits(rest)} `;
  return text;
}

/**
 * Indian English words for a whole number of rupees. Callers round and pass the absolute value; a
 * fraction or a sign gives an empty text. From 100 crore up, the number of crores is itself written
 * in words ("One Hundred Crore ...").
 */
export function numberToWords(amount: number | string | null | undefined): string {
  if (amount === null || amount === undefined || amount === '' || Number(amount) === 0) return 'Zero Rupees Only';
  const text = String(amount);
  if (!/^\d+$/.test(text)) return '';
  const n = Number(text);
  if (!Number.isSafeInteger(n)) return '';
  const CRORE = 10_000_000;
  let words: string;
  if (n < 100 * CRORE) {
    words = groupWords(n);
  } else {
    words = `${groupWords(Math.floor(n / CRORE))}Crore ${groupWords(n % CRORE, true)}`;
  }
  return `${words}Rupees Only`;
}
