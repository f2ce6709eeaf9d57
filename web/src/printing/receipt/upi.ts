// UPI links are built on the ground floor, so print templates and receipts share one encoder.
export { buildUpiUri, type UpiParams } from '../../core/utils/upi';
