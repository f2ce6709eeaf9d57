// Dates as the return's sheets write them.
import { getDateInIST } from '../../core/utils';

/** DD-MM-YYYY of the bill's date in IST. */
export function returnDate(value: unknown): string {
  const ymd = getDateInIST(value as string);
  return ymd ? `${ymd.slice(8, 10)}-${ymd.slice(5, 7)}-${ymd.slice(0, 4)}` : '';
}
