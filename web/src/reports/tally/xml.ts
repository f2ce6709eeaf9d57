// Tally Data Exchange XML: escaping, names, and the envelope every file shares.
import { getDateInIST } from '../../core/utils';
import { fixed2 } from '../money';
import { text } from '../records';

const ESC: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

// Control characters other than tab and line breaks are not allowed in XML at all: one pasted into
// a description would stop the whole import.
// eslint-disable-next-line no-control-regex
const NOT_XML = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g;

export function esc(value: unknown): string {
  return text(value).replace(NOT_XML, '').replace(/[&<>"']/g, (c) => ESC[c]);
}

export function ledgerName(value: unknown): string {
  // eslint-disable-next-line no-control-regex
  const name = text(value).trim().slice(0, 100).replace(/[\u0000-\u001F]/g, '');
  return name || 'Ledger';
}

export function tallyDate(value: unknown): string {
  if (value === undefined || value === null || value === '') return '';
  return getDateInIST(value as string).replace(/-/g, '');
}

export const tallyAmount = fixed2;

export const FILE_COMMENT = 'Kestrova Tally Data Exchange XML: import inside TallyPrime with Alt+O, Import. Use Masters for file 1, Transactions for files 2 to 3. Pure file format; no API or login. See Tally help: Import Data from XML or JSON.';

export function envelope(report: 'All Masters' | 'Vouchers', messages: string[], companyName: string): string {
  const company = companyName.trim() ? `<SVCURRENTCOMPANY>${esc(companyName.trim())}</SVCURRENTCOMPANY>` : '<SVCURRENTCOMPANY></SVCURRENTCOMPANY>';
  const body = messages.length ? messages.join('\n') : '<TALLYMESSAGE></TALLYMESSAGE>';
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<!-- ${FILE_COMMENT} -->`,
    '<ENVELOPE>',
    '<HEADER>',
    '<TALLYREQUEST>Import Data</TALLYREQUEST>',
    '</HEADER>',
    '<BODY>',
    '<IMPORTDATA>',
    '<REQUESTDESC>',
    `<REPORTNAME>${report}</REPORTNAME>`,
    '<STATICVARIABLES>',
    company,
    '</STATICVARIABLES>',
    '</REQUESTDESC>',
    '<REQUESTDATA>',
    body,
    '</REQUESTDATA>',
    '</IMPORTDATA>',
    '</BODY>',
    '</ENVELOPE>',
    '',
  ].join('\n');
}

export interface LedgerEntry { ledger: string; deemedPositive: boolean; party?: boolean; amount: number }

export function ledgerEntryXml(e: LedgerEntry): string {
  return [
    '<ALLLEDGERENTRIES.LIST>',
    `<LEDGERNAME>${esc(e.ledger)}</LEDGERNAME>`,
    `<ISDEEMEDPOSITIVE>${e.deemedPositive ? 'Yes' : 'No'}</ISDEEMEDPOSITIVE>`,
    ...(e.party ? ['<ISPARTYLEDGER>Yes</ISPARTYLEDGER>'] : []),
    `<AMOUNT>${tallyAmount(e.amount)}</AMOUNT>`,
    '</ALLLEDGERENTRIES.LIST>',
  ].join('\n');
}

export interface VoucherXml {
  type: string;
  date: string;
  number: string;
  party?: string;
  narration: string;
  inventory?: string[];
  entries: LedgerEntry[];
}

export function voucherXml(v: VoucherXml): string {
  return [
    '<TALLYMESSAGE>',
    `<VOUCHER VCHTYPE="${esc(v.type)}" ACTION="Create">`,
    `<DATE>${v.date}</DATE>`,
    `<VOUCHERTYPENAME>${esc(v.type)}</VOUCHERTYPENAME>`,
    `<VOUCHERNUMBER>${esc(v.number)}</VOUCHERNUMBER>`,
    ...(v.party !== undefined ? [`<PARTYLEDGERNAME>${esc(v.party)}</PARTYLEDGERNAME>`] : []),
    `<NARRATION>${esc(v.narration)}</NARRATION>`,
    ...(v.inventory ?? []),
    ...v.entries.map(ledgerEntryXml),
    '</VOUCHER>',
    '</TALLYMESSAGE>',
  ].join('\n');
}
