import { Component, type ErrorInfo, type ReactNode } from 'react';
import { t } from '../../core/i18n';

interface State {
  hasError: boolean;
  error: Error | null;
}

/** The last line of defence below the gate: a render error shows a reload screen, not a blank page. */
export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { hasError: false, error: null };

  static getDerivedStateFromError(error: Error): State {
    return { hasError: true, error };
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    console.error('ErrorBoundary caught an error:', error, info.componentStack);
    // a spinner left over from the failed tree would keep turning over the error screen
    document.querySelector('.animate-spin')?.remove();
  }

  render() {
    if (!this.state.hasError) return this.props.children;
    return (
      <div className="flex min-h-screen items-center justify-center bg-gray-100 p-4">
        <div className="w-full max-w-md rounded-2xl bg-white p-6 text-center shadow-xl" role="alert">
          <h1 className="text-xl font-semibold text-gray-900">{t('errorBoundary.title')}</h1>
          <p className="mt-2 text-sm text-gray-600">{t('errorBoundary.body')}</p>
          <code className="mt-3 inline-block rounded bg-red-50 px-2 py-1 font-mono text-xs text-red-700">{this.state.error?.message || 'Unknown Error'}</code>
          <div className="mt-5">
            <button type="button" className="rounded-lg bg-blue-600 px-4 py-2 text-sm font-semibold text-white" onClick={() => window.location.reload()}>
              {t('common.reloadApp')}
            </button>
          </div>
        </div>
      </div>
    );
  }
}
