// The shared helpers, one module a concern; screens and services import them from here.
export { isNativeShell, isDesktopShell, isAndroidShell } from '../platform';
export { compressImage, compressSettingsImage, compressSignatureDataUrl, compressItemImage } from '../images';
export * from './money';
export * from './dates';
export * from './ids';
export * from './text';
export * from './productNames';
export * from './device';
export * from './expenses';
export * from './bulkStock';
export * from './urls';
export * from './logging';
export * from './timeouts';
export * from './upi';
export * from './catalogueNames';
