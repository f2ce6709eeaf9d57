// Dates as the return's sheets write them.
import { getDateInIST } from '../../core/utils';
import { templateDate } from './template';

/** DD-MMM-YYYY ("02-Jun-2025") of the bill's date in India. */
export function returnDate(value: unknown): string {
  return templateDate(getDateInIST(value as string));
}
